/*
 * Opens the adapters on first use and hands them out by board number. At runs Find once; Find
 * takes the ports from VOSTREL_ADAPTER if it is set and not empty, otherwise it tries the
 * candidate ports. The boards stay owned here, and callers get plain pointers.
 */
#include "AdapterBoards.h"

#include "PortSearch.h"

#include "bridges/common/UserNotice.h"

#include <cstdlib>
#include <string_view>

namespace adapter {
namespace {

std::vector<std::string> NamedPorts(std::string_view list)
{
    std::vector<std::string> ports;
    std::size_t begin = 0;
    while (begin <= list.size()) {
        const std::size_t end = std::min(list.find(PortListSeparator, begin), list.size());
        // Empty entries are dropped and so take no board number.
        if (end > begin) {
            ports.emplace_back(list.substr(begin, end - begin));
        }
        begin = end + 1;
    }
    return ports;
}

}  // namespace

AdapterBoard* AdapterBoards::At(int number)
{
    if (!boards_) {
        Find();
    }
    if (number < 0 || static_cast<std::size_t>(number) >= boards_->size()) {
        return nullptr;
    }
    return (*boards_)[static_cast<std::size_t>(number)].get();
}

void AdapterBoards::Find()
{
    // Made before any port is tried, so a search that finds nothing still counts as done and At
    // does not repeat it.
    boards_.emplace();
    const Timing timing = TimingFromEnvironment();
    const char* named = std::getenv("VOSTREL_ADAPTER");
    if (named != nullptr && *named != '\0') {
        for (const std::string& port : NamedPorts(named)) {
            std::string why;
            // A failed port keeps its place as null, so numbers follow the list: if the second of
            // three fails, the third is still GPIB2.
            boards_->push_back(AdapterBoard::Open(port, timing, why));
            if (!boards_->back()) {
                bridge::TellUserOnce(port + ": " + why + "; no board GPIB" + std::to_string(boards_->size() - 1));
            }
        }
        return;
    }
    for (const std::string& port : CandidatePorts()) {
        std::string why;
        std::unique_ptr<AdapterBoard> board = AdapterBoard::Open(port, timing, why);
        if (board) {
            boards_->push_back(std::move(board));
        } else {
            bridge::TellUserOnce(port + ": " + why + "; skipped");
        }
    }
    if (boards_->empty()) {
        bridge::TellUserOnce("no USB GPIB adapter answered on any serial port; name its port in VOSTREL_ADAPTER");
    }
}

}  // namespace adapter

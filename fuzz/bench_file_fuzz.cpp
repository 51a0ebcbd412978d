// Any text as a bench file, through the simulated driver's bench reader: it
// must come back as a bench that keeps the rules a bench file is read by, or
// as an error that names a line of the text and a problem. A text that the
// quick way takes must come back from it as the general reader reads it.
//
// Input: the file's text.

#include "Finding.h"
#include "simulator/BenchParser.h"
#include "simulator/PlainBenchReader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <variant>

namespace {

bool DelayInRange(gpibsim::Milliseconds delay)
{
    return delay.count() >= 0.0 && delay.count() <= gpibsim::MaxDelayMs;
}

void CheckBench(const gpibsim::Bench& bench)
{
    std::set<int> boards;
    for (const gpibsim::Board& board : bench.boards) {
        if (board.number < 0 || board.number > 31)
            Finding("board number " + std::to_string(board.number) + " accepted");
        if (!boards.insert(board.number).second)
            Finding("board " + std::to_string(board.number) + " accepted twice");
        if (!DelayInRange(board.searchDelay))
            Finding("search delay out of range accepted");
        std::set<gpib::Address> addresses;
        for (const gpibsim::Instrument& instrument : board.instruments) {
            if (!addresses.insert(instrument.address).second)
                Finding("address " + std::to_string(instrument.address) + " accepted twice on one board");
            if (!DelayInRange(instrument.replyDelay) || !DelayInRange(instrument.timeoutWait))
                Finding("instrument delay out of range accepted");
            if (instrument.sendFailure && (instrument.sendFailure->ibsta < 0 || instrument.sendFailure->ibsta > 0xFFFF))
                Finding("send_fails ibsta out of 16 bits accepted");
        }
    }
}

void CheckError(const gpibsim::BenchError& error, std::string_view text)
{
    const auto lines = static_cast<std::uint32_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (error.line > lines)
        Finding("error on line " + std::to_string(error.line) + " of a text of " + std::to_string(lines) + " lines");
    if (error.problem.empty())
        Finding("an error without a problem");
    const std::string described = gpibsim::DescribeBenchError(error);
    if (!described.starts_with("bench file 'fuzz.toml'") || !described.ends_with(error.problem))
        Finding("error described as '" + described + "'");
}

void CheckQuickWay(std::string_view text)
{
    const std::optional<gpibsim::Bench> quick = gpibsim::ReadPlainBench(text);
    if (!quick)
        return;
    const gpibsim::BenchOrError general = gpibsim::ParseBenchAsToml(text, "fuzz.toml");
    const auto* bench = std::get_if<gpibsim::Bench>(&general);
    if (!bench || !(*bench == *quick))
        Finding("the quick way reads the text otherwise than the general reader");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const gpibsim::BenchOrError result = gpibsim::ParseBench(text, "fuzz.toml");
    if (const auto* bench = std::get_if<gpibsim::Bench>(&result))
        CheckBench(*bench);
    else
        CheckError(std::get<gpibsim::BenchError>(result), text);
    CheckQuickWay(text);
    return 0;
}

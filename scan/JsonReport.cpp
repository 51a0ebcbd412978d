#include "Identification.h"
#include "ScanReport.h"
#include "platform/SystemCodePage.h"

#include <nlohmann/json.hpp>

namespace {

nlohmann::ordered_json Instrument(const TBusScan& scan, const TScannedInstrument& instrument)
{
    nlohmann::ordered_json entry{{"name", instrument.name},
                                 {"position", instrument.device.InstNo},
                                 {"address", instrument.device.Address}};
    if (!instrument.reply)
        return entry;
    // A JSON string holds characters, a reply bytes: each byte becomes the
    // character of its own code, so no byte is lost or altered and a reader
    // gets the bytes back by encoding the string as Latin-1.
    entry["reply"] = Latin1ToUtf8(*instrument.reply);
    if (IsIdentificationQuery(*scan.query)) {
        if (const std::optional<TIdentification> fields = SplitIdentification(*instrument.reply))
            entry["identification"] = {{"maker", Latin1ToUtf8((*fields)[0])},
                                       {"model", Latin1ToUtf8((*fields)[1])},
                                       {"serial_number", Latin1ToUtf8((*fields)[2])},
                                       {"firmware", Latin1ToUtf8((*fields)[3])}};
    }
    return entry;
}

}  // namespace

std::string JsonReport(const TBusScan& scan)
{
    nlohmann::ordered_json document;
    document["query"] = scan.query ? nlohmann::ordered_json(Latin1ToUtf8(*scan.query)) : nullptr;
    document["boards"] = nlohmann::ordered_json::array();
    for (const TScannedBoard& board : scan.boards) {
        nlohmann::ordered_json entry{{"board", board.board}, {"name", board.name}, {"exists", board.exists}};
        entry["instruments"] = nlohmann::ordered_json::array();
        for (const TScannedInstrument& instrument : board.instruments)
            entry["instruments"].push_back(Instrument(scan, instrument));
        document["boards"].push_back(entry);
    }
    return document.dump(2) + "\n";
}

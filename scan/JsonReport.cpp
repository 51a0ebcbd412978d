#include "Identification.h"
#include "ScanReport.h"

#include <nlohmann/json.hpp>

namespace {

// A JSON string holds characters, a reply bytes: each byte becomes the
// character of its own code, U+0000 to U+00FF, so no byte is lost or altered
// and a reader gets the bytes back by encoding the string as Latin-1.
std::string ByteCharacters(std::string_view bytes)
{
    std::string text;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            text += byte;
        } else {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

nlohmann::ordered_json Instrument(const TBusScan& scan, const TScannedInstrument& instrument)
{
    nlohmann::ordered_json entry{{"name", instrument.name},
                                 {"position", instrument.device.InstNo},
                                 {"address", instrument.device.Address}};
    if (!instrument.reply)
        return entry;
    entry["reply"] = ByteCharacters(*instrument.reply);
    if (IsIdentificationQuery(*scan.query)) {
        if (const std::optional<TIdentification> fields = SplitIdentification(*instrument.reply))
            entry["identification"] = {{"maker", ByteCharacters((*fields)[0])},
                                       {"model", ByteCharacters((*fields)[1])},
                                       {"serial_number", ByteCharacters((*fields)[2])},
                                       {"firmware", ByteCharacters((*fields)[3])}};
    }
    return entry;
}

}  // namespace

std::string JsonReport(const TBusScan& scan)
{
    nlohmann::ordered_json document;
    document["query"] = scan.query ? nlohmann::ordered_json(ByteCharacters(*scan.query)) : nullptr;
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

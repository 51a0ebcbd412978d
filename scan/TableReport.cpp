/*
 * Lays a scan out as text in three steps: it builds the rows, measures the columns over them, then
 * pads and joins the cells. Replies are made printable before they become cells, so the widths
 * come from the text as it is shown. Rows may differ in length.
 */
#include "Identification.h"
#include "ScanReport.h"
#include "platform/SystemCodePage.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using TRow = std::vector<std::string>;

// Control characters written out, so that a reply keeps to its row; the text
// in the system code page shown as the terminal shows text.
std::string Visible(std::string_view bytes)
{
    std::string text;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '\n') {
            text += "\\n";
        } else if (byte == '\r') {
            text += "\\r";
        } else if (byte == '\t') {
            text += "\\t";
        } else if (byte == '\\' || byte == '"') {
            // With the backslash escaped as well, a backslash and an "n" in the reply cannot be
            // mistaken for an escaped line feed.
            text += '\\';
            text += byte;
        } else if (code < 0x20 || code == 0x7F) {
            // Room for four characters, such as \x1B, and the closing zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
            text += escaped;
        } else {
            text += byte;
        }
    }
    return FromSystemCodePage(text);
}

// The width a terminal gives UTF-8 text: one column for each character.
std::size_t Width(const std::string& text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so a two-byte "é" counts
    // once.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

TRow ReplyCells(const TBusScan& scan, const std::string& reply)
{
    // Needs `scan.query` to be set; ScanBus stores a reply only after sending a query.
    if (IsIdentificationQuery(*scan.query)) {
        if (const std::optional<TIdentification> fields = SplitIdentification(reply))
            return {Visible((*fields)[0]), Visible((*fields)[1]), Visible((*fields)[2]), Visible((*fields)[3])};
    }
    return {"reply \"" + Visible(reply) + "\""};
}

}  // namespace

// The last cell of a row is never padded, so a raw reply may stand across the
// four identification columns.
std::string TableReport(const TBusScan& scan)
{
    std::vector<TRow> rows{{"BOARD", "ADDRESS", "INSTRUMENT"}};
    if (scan.query) {
        if (IsIdentificationQuery(*scan.query))
            rows[0].insert(rows[0].end(), {"MAKER", "MODEL", "SERIAL NUMBER", "FIRMWARE"});
        else
            rows[0].push_back("REPLY");
    }
    for (const TScannedBoard& board : scan.boards) {
        // A board that was not found has no instruments either, so it gets no row.
        if (board.exists && board.instruments.empty())
            rows.push_back({board.name, "", "(no instrument)"});
        for (const TScannedInstrument& instrument : board.instruments) {
            TRow row{board.name, std::to_string(instrument.device.Address), instrument.name};
            if (instrument.reply) {
                const TRow cells = ReplyCells(scan, *instrument.reply);
                row.insert(row.end(), cells.begin(), cells.end());
            }
            rows.push_back(row);
        }
    }
    std::vector<std::size_t> widths;
    for (const TRow& row : rows) {
        // Leaves out the last cell of the row, so a long raw reply does not widen the MAKER
        // column.
        for (std::size_t column = 0; column + 1 < row.size(); ++column) {
            widths.resize(std::max(widths.size(), column + 1));
            widths[column] = std::max(widths[column], Width(row[column]));
        }
    }
    std::string table;
    for (const TRow& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            table += row[column];
            // Two spaces part the columns: "5" under "ADDRESS" gets 7 - 1 + 2 = 8. The subtraction
            // cannot wrap, because the same cells were measured above.
            if (column + 1 < row.size())
                table += std::string(widths[column] - Width(row[column]) + 2, ' ');
        }
        table += '\n';
    }
    return table;
}

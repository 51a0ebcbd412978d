/*
 * Reads the text of a bench file into a Bench, or into one error with the line it concerns. The
 * plain reader is tried first, and the TOML library takes over when that yields nothing. From
 * there control follows the nesting of the file, from root to board to instrument, while small
 * helpers check keys, types and ranges. A failed check throws past these levels to
 * ParseBenchAsToml, so a half-built bench is not returned.
 */
#include "BenchParser.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <map>
#include <new>
#include <utility>

#include "BenchLimits.h"
#include "PlainBenchReader.h"
#include "TomlLibrary.h"

namespace gpibsim {
namespace {

// Thrown inside the reader to stop at the first problem; ParseBench turns it into a
// BenchError, so nothing escapes from there.
struct Rejection {
    std::uint32_t line;
    std::string problem;
};

// Copies the line number out of the region, because the parsed document is destroyed while the
// exception unwinds, before the handler reads it.
[[noreturn]] void Reject(const toml::source_region& where, std::string problem)
{
    throw Rejection{where.begin.line, std::move(problem)};
}

std::string Quoted(std::string_view name)
{
    return "'" + std::string(name) + "'";
}

// The phrases carry their article because RejectType puts them after "not", as in "reply must be a
// string, not an integer".
std::string_view TypeName(const toml::node& node)
{
    switch (node.type()) {
    case toml::node_type::table:
        return "a table";
    case toml::node_type::array:
        return "an array";
    case toml::node_type::string:
        return "a string";
    case toml::node_type::integer:
        return "an integer";
    case toml::node_type::floating_point:
        return "a floating-point number";
    case toml::node_type::boolean:
        return "a boolean";
    case toml::node_type::date:
        return "a date";
    case toml::node_type::time:
        return "a time";
    case toml::node_type::date_time:
        return "a date-time";
    case toml::node_type::none:
        break;
    }
    return "nothing";
}

[[noreturn]] void RejectType(const toml::node& node, std::string_view what, std::string_view expected)
{
    Reject(node.source(),
           std::string(what) + " must be " + std::string(expected) + ", not " + std::string(TypeName(node)));
}

// Makes a misspelt optional key an error; otherwise its setting would quietly keep the default.
void RejectUnknownKeys(const toml::table& table, std::initializer_list<std::string_view> known,
                       std::string_view section)
{
    for (auto&& [key, value] : table) {
        if (std::ranges::find(known, key.str()) == known.end()) {
            Reject(key.source(), "unknown key " + Quoted(key.str()) + " in " + std::string(section));
        }
    }
}

const toml::node& Required(const toml::table& table, std::string_view key, std::string_view section)
{
    const toml::node* node = table.get(key);
    if (node == nullptr) {
        // A missing key has no position of its own, so the error points to the table that lacks
        // it.
        Reject(table.source(), std::string(section) + " needs " + Quoted(key));
    }
    return *node;
}

// Both bounds are inclusive. The check is made in 64 bits, before the callers narrow the value: an
// address of 65536 is refused here, where a cast to 16 bits would turn it into 0. Nothing is
// converted, so 5.0 is refused as a floating-point number.
std::int64_t IntegerIn(const toml::node& node, std::string_view what, std::int64_t min, std::int64_t max)
{
    const toml::value<std::int64_t>* integer = node.as_integer();
    if (integer == nullptr) {
        RejectType(node, what, "an integer");
    }
    const std::int64_t value = integer->get();
    if (value < min || value > max) {
        Reject(node.source(), std::string(what) + " " + std::to_string(value) + " is out of range " +
                                  std::to_string(min) + ".." + std::to_string(max));
    }
    return value;
}

std::string FormatNumber(double value)
{
    char text[32];
    // "%g" drops trailing zeros, so the limit reads "60000" and not "60000.000000".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// TOML keeps 5 and 5.0 apart as types, so both are accepted here. The value stays a double, which
// preserves a delay of 0.5 ms.
Milliseconds DelayIn(const toml::node& node, std::string_view what)
{
    double ms = 0.0;
    if (const toml::value<std::int64_t>* integer = node.as_integer()) {
        ms = static_cast<double>(integer->get());
    } else if (const toml::value<double>* floating = node.as_floating_point()) {
        ms = floating->get();
    } else {
        RejectType(node, what, "a number of milliseconds");
    }
    // Written so that nan fails too.
    if (!(ms >= 0.0 && ms <= MaxDelayMs)) {
        Reject(node.source(),
               std::string(what) + " " + FormatNumber(ms) + " is out of range 0.." + FormatNumber(MaxDelayMs));
    }
    return Milliseconds{ms};
}

// Takes the TOML booleans alone; 0 and 1 are integers and are refused.
bool BooleanIn(const toml::node& node, std::string_view what)
{
    const toml::value<bool>* boolean = node.as_boolean();
    if (boolean == nullptr) {
        RejectType(node, what, "true or false");
    }
    return boolean->get();
}

const toml::array& ArrayIn(const toml::node& node, std::string_view what)
{
    const toml::array* array = node.as_array();
    if (array == nullptr) {
        RejectType(node, what, "an array");
    }
    return *array;
}

// The [[key]] sections inside a table, in file order; none when the key is absent.
std::vector<const toml::table*> Sections(const toml::table& parent, std::string_view key, std::string_view header)
{
    // These pointers lead into the parsed document, which ParseBenchAsToml keeps until the bench
    // is built.
    std::vector<const toml::table*> sections;
    const toml::node* node = parent.get(key);
    if (node == nullptr) {
        return sections;
    }
    // `key` is the name inside the parent and `header` the full one the user writes: "instrument"
    // is found in a board, but the message shows [[board.instrument]].
    const std::string expected = "an array of tables ([[" + std::string(header) + "]])";
    const toml::array* array = node->as_array();
    if (array == nullptr) {
        RejectType(*node, key, expected);
    }
    // A TOML array may mix types, so one good element says nothing about the next. An empty array
    // gives no sections and is no error.
    for (const toml::node& element : *array) {
        const toml::table* table = element.as_table();
        if (table == nullptr) {
            RejectType(element, key, expected);
        }
        sections.push_back(table);
    }
    return sections;
}

// Lets a reply hold bytes that a TOML string cannot, such as 0xFF, which is not valid UTF-8. A
// zero byte is kept, since the string carries its own length.
std::string ReplyBytesIn(const toml::node& node)
{
    std::string bytes;
    for (const toml::node& element : ArrayIn(node, "reply_bytes")) {
        bytes.push_back(static_cast<char>(IntegerIn(element, "reply_bytes value", 0, ByteMax)));
    }
    return bytes;
}

// Entries are checked for type and range alone: duplicates and addresses without an instrument
// pass, and the order of the file is kept.
std::vector<gpib::Address> ListenersIn(const toml::node& node)
{
    std::vector<gpib::Address> entries;
    for (const toml::node& element : ArrayIn(node, "listeners")) {
        entries.push_back(static_cast<gpib::Address>(IntegerIn(element, "listeners entry", 0, AddressMax)));
    }
    return entries;
}

// The three cells are required together, so a configured failure has no cell left at a default.
SendFailure SendFailureIn(const toml::node& node)
{
    const toml::table* table = node.as_table();
    if (table == nullptr) {
        RejectType(node, "send_fails", "a table such as { ibsta = 0xC120, iberr = 6, ibcnt = 0 }");
    }
    constexpr std::string_view section = "send_fails";
    RejectUnknownKeys(*table, {"ibsta", "iberr", "ibcnt"}, section);
    SendFailure failure;
    failure.ibsta = static_cast<int>(IntegerIn(Required(*table, "ibsta", section), "ibsta", 0, AddressMax));
    failure.iberr = static_cast<int>(IntegerIn(Required(*table, "iberr", section), "iberr", IntMin, IntMax));
    failure.ibcnt = static_cast<int>(IntegerIn(Required(*table, "ibcnt", section), "ibcnt", IntMin, IntMax));
    return failure;
}

// `address` is the one required key; a setting left out keeps the default that Instrument gives
// it.
Instrument InstrumentIn(const toml::table& table)
{
    constexpr std::string_view section = "[[board.instrument]]";
    RejectUnknownKeys(
        table, {"address", "reply", "reply_bytes", "reply_delay_ms", "timeout_after", "timeout_ms", "send_fails"},
        section);
    Instrument instrument;
    instrument.address =
        static_cast<gpib::Address>(IntegerIn(Required(table, "address", section), "address", 0, AddressMax));

    const toml::node* reply = table.get("reply");
    const toml::node* replyBytes = table.get("reply_bytes");
    // Presence decides, not content: an empty `reply` next to `reply_bytes` is refused as well.
    if (reply != nullptr && replyBytes != nullptr) {
        Reject(replyBytes->source(), "an instrument has 'reply' or 'reply_bytes', not both");
    }
    if (reply != nullptr) {
        const toml::value<std::string>* text = reply->as_string();
        if (text == nullptr) {
            RejectType(*reply, "reply", "a string");
        }
        instrument.reply = text->get();
    }
    if (replyBytes != nullptr) {
        instrument.reply = ReplyBytesIn(*replyBytes);
    }
    if (const toml::node* node = table.get("reply_delay_ms")) {
        instrument.replyDelay = DelayIn(*node, "reply_delay_ms");
    }
    // Zero is a setting of its own, a stall before the first byte, while leaving the key out means
    // no stall. The count is not compared with the length of the reply.
    if (const toml::node* node = table.get("timeout_after")) {
        instrument.timeoutAfter = static_cast<std::size_t>(IntegerIn(*node, "timeout_after", 0, IntMax));
    }
    if (const toml::node* node = table.get("timeout_ms")) {
        instrument.timeoutWait = DelayIn(*node, "timeout_ms");
    }
    if (const toml::node* node = table.get("send_fails")) {
        instrument.sendFailure = SendFailureIn(*node);
    }
    return instrument;
}

Board BoardIn(const toml::table& table)
{
    constexpr std::string_view section = "[[board]]";
    RejectUnknownKeys(table, {"number", "descriptor", "interface_clear_fails", "search_delay_ms", "listeners", "instrument"},
                      section);
    Board board;
    board.number = static_cast<int>(IntegerIn(Required(table, "number", section), "board number", 0, BoardNumberMax));
    if (const toml::node* node = table.get("descriptor")) {
        board.descriptor = static_cast<int>(IntegerIn(*node, "descriptor", 0, IntMax));
    }
    if (const toml::node* node = table.get("interface_clear_fails")) {
        board.interfaceClearFails = BooleanIn(*node, "interface_clear_fails");
    }
    if (const toml::node* node = table.get("search_delay_ms")) {
        board.searchDelay = DelayIn(*node, "search_delay_ms");
    }
    // An empty list is stored as well. It differs from a missing key, for which ListenerEntries
    // falls back to the instruments' addresses.
    if (const toml::node* node = table.get("listeners")) {
        board.listeners = ListenersIn(*node);
    }

    // Remembers where an address was first used, so that the error can name both places. The map
    // is local to one board, so the same address may appear on another board.
    std::map<int, std::uint32_t> firstLineOfAddress;
    for (const toml::table* instrumentTable : Sections(table, "instrument", "board.instrument")) {
        Instrument instrument = InstrumentIn(*instrumentTable);
        // The pointer cannot be null, because InstrumentIn has already insisted on the key; this
        // line has to stay after that call.
        const toml::source_region& where = instrumentTable->get("address")->source();
        const auto [first, isNew] = firstLineOfAddress.emplace(instrument.address, where.begin.line);
        if (!isNew) {
            Reject(where, "address " + std::to_string(instrument.address) + " is used twice on board " +
                              std::to_string(board.number) + " (first on line " + std::to_string(first->second) + ")");
        }
        board.instruments.push_back(std::move(instrument));
    }
    return board;
}

// A file without a [[board]] section gives a bench with no boards, not an error.
Bench BenchIn(const toml::table& root)
{
    RejectUnknownKeys(root, {"board"}, "the bench file");
    Bench bench;
    std::map<int, std::uint32_t> firstLineOfBoard;
    for (const toml::table* boardTable : Sections(root, "board", "board")) {
        // The board is read in full before its number is compared, so a mistake inside a repeated
        // board is reported ahead of the repetition. This call also guarantees the `number` key
        // that the next line dereferences.
        Board board = BoardIn(*boardTable);
        const toml::source_region& where = boardTable->get("number")->source();
        const auto [first, isNew] = firstLineOfBoard.emplace(board.number, where.begin.line);
        if (!isNew) {
            Reject(where, "board " + std::to_string(board.number) + " appears twice (first on line " +
                              std::to_string(first->second) + ")");
        }
        bench.boards.push_back(std::move(board));
    }
    return bench;
}

// The TOML library quotes the bytes it stopped at; a control byte among them
// (a zero byte above all) would cut or break the one line the report is.
std::string Printable(std::string_view text)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte above 0x7F is negative and would pass for a control
        // byte without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            // High half first: 0x1B gives digit 1, then digit 11, which is "B", and so "\x1B".
            shown += Digits[byte >> 4];
            shown += Digits[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

std::string DescribeBenchError(const BenchError& error)
{
    std::string text = "bench file '" + error.sourceName + "'";
    if (error.line != 0) {
        text += ", line " + std::to_string(error.line);
    }
    return text + ": " + error.problem;
}

BenchOrError ParseBench(std::string_view text, std::string_view sourceName)
{
    // The plain reader returns a bench or nothing, with no reason, so error messages come from the
    // TOML path.
    if (std::optional<Bench> bench = ReadPlainBench(text))
        return std::move(*bench);
    return ParseBenchAsToml(text, sourceName);
}

BenchOrError ParseBenchAsToml(std::string_view text, std::string_view sourceName)
{
    // Copies the source name, so the error does not depend on the caller's buffer.
    const auto refuse = [sourceName](std::uint32_t line, std::string problem) {
        return BenchError{std::string(sourceName), line, std::move(problem)};
    };
    try {
        const toml::parse_result parsed = toml::parse(text, sourceName);
        if (!parsed) {
            return refuse(parsed.error().source().begin.line, Printable(parsed.error().description()));
        }
        return BenchIn(parsed.table());
    } catch (const Rejection& rejection) {
        // Problems found by the checks in BenchIn and below it arrive here; syntax errors were
        // returned above.
        return refuse(rejection.line, rejection.problem);
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes an ordinary error for the caller instead of an exception.
        return refuse(0, "too large to read");
    }
}

}  // namespace gpibsim

/*
 * Reads a bench in one pass straight from the text, accepting only a narrow part of TOML. Text
 * that leaves this part or breaks a bench rule ends the pass by an exception, and the caller gets
 * no bench and no reason. PlainReader moves one position through the text line by line: headers
 * open a board or an instrument, key lines fill it, and a later header or the end of the text
 * checks it and stores it. Keys are views into the text, which must stay alive during the reading.
 */
#include "PlainBenchReader.h"

#include "BenchLimits.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace gpibsim {
namespace {

// Longer numbers are left to the general reader, which knows where 64 bits end.
constexpr std::size_t MaxDecimalDigits = 18;
// 15 hex digits make 60 bits and 18 decimal digits stay below 2^63, so Digits can fill a
// std::int64_t without an overflow test.
constexpr std::size_t MaxHexDigits = 15;

// Thrown wherever the text leaves the plain part or breaks a rule of a bench;
// the general reader takes the file then.
struct OutsidePlainPart { };

// Being noreturn, it can end a branch that would otherwise have to return a value, as in Escaped.
[[noreturn]] void LeavePlainPart()
{
    throw OutsidePlainPart{};
}

// Look at kind before any other member: a Fraction such as 2.5 also leaves its whole part, 2, in
// integer.
struct Value {
    enum class Kind { Integer, Fraction, Boolean, String, Integers, Table };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    double fraction = 0;
    bool boolean = false;
    std::string string;
    std::vector<std::int64_t> integers;
    std::vector<std::pair<std::string_view, std::int64_t>> table;
};

// Only the upper limit is tested, since ReadNumber takes no sign and yields nothing below zero. A
// fraction is refused even when whole, such as 1.0.
std::int64_t IntegerIn(const Value& value, std::int64_t max)
{
    if (value.kind != Value::Kind::Integer || value.integer > max)
        LeavePlainPart();
    return value.integer;
}

// Whole and fractional numbers both serve, so 250 and 250.0 give the same delay; exactly
// MaxDelayMs is still accepted.
Milliseconds DelayIn(const Value& value)
{
    double ms = 0;
    if (value.kind == Value::Kind::Integer)
        ms = static_cast<double>(value.integer);
    else if (value.kind == Value::Kind::Fraction)
        ms = value.fraction;
    else
        LeavePlainPart();
    if (ms > MaxDelayMs)
        LeavePlainPart();
    return Milliseconds{ms};
}

// Three entries, all known and none repeated, together mean that each cell was given. Three
// entries with ibsta twice fail at the second ibsta.
SendFailure SendFailureIn(const Value& value)
{
    if (value.kind != Value::Kind::Table || value.table.size() != 3)
        LeavePlainPart();
    SendFailure failure;
    std::set<std::string_view> seen;
    for (const auto& [key, integer] : value.table) {
        const bool known = key == "ibsta" || key == "iberr" || key == "ibcnt";
        if (!known || !seen.insert(key).second || integer > (key == "ibsta" ? AddressMax : IntMax))
            LeavePlainPart();
        const int cell = static_cast<int>(integer);
        if (key == "ibsta")
            failure.ibsta = cell;
        else if (key == "iberr")
            failure.iberr = cell;
        else
            failure.ibcnt = cell;
    }
    return failure;
}

// The section the keys of the current line go to.
enum class Section { None, Board, Instrument };

// Serves one text once, as Read moves the bench out. Each reading method expects position_ on its
// first character and leaves it just behind the last one it took.
class PlainReader {
public:
    explicit PlainReader(std::string_view text) : text_(text) { }

    Bench Read()
    {
        while (!AtEnd()) {
            SkipBlanks();
            // Blank and comment lines take neither branch. A line that starts otherwise, such as
            // with a quoted key, is refused by EndLine, which finds no line end there.
            if (Peek() == '[')
                ReadHeader();
            else if (IsKeyCharacter(Peek()))
                ReadKeyValue();
            EndLine();
        }
        // No header follows the last section, so it is checked and stored here.
        FinishSection();
        return std::move(bench_);
    }

private:
    bool AtEnd() const { return position_ >= text_.size(); }
    // The '\0' at the end matches nothing the reader accepts, so scanning loops stop there. A real
    // zero byte in the text looks the same but is refused, because AtEnd is then false.
    char Peek() const { return AtEnd() ? '\0' : text_[position_]; }

    static bool IsKeyCharacter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    }

    bool Take(std::string_view word)
    {
        // Near the end substr gives a shorter piece, which simply does not match.
        if (text_.substr(position_, word.size()) != word)
            return false;
        position_ += word.size();
        return true;
    }

    void Expect(char c)
    {
        if (Peek() != c)
            LeavePlainPart();
        ++position_;
    }

    void SkipBlanks()
    {
        while (Peek() == ' ' || Peek() == '\t')
            ++position_;
    }

    void SkipComment()
    {
        if (Peek() != '#')
            return;
        for (++position_; !AtEnd() && Peek() != '\n' && Peek() != '\r'; ++position_) {
            const char c = Peek();
            // Bytes from 0x80 up fail one of the two comparisons whether char is signed or not, so
            // a comment with UTF-8 letters goes to the general reader.
            if (c != '\t' && (c < ' ' || c > '~'))
                LeavePlainPart();
        }
    }

    // Blanks, a comment and the line's end, or the text's.
    void EndLine()
    {
        SkipBlanks();
        SkipComment();
        if (AtEnd())
            return;
        // The carriage return is optional, but one without a newline after it is refused.
        Take("\r");
        Expect('\n');
    }

    // Blanks, comments and line ends between the elements of an array.
    void SkipArraySpace()
    {
        for (;;) {
            SkipBlanks();
            SkipComment();
            // After a line end the next line may again hold blanks or a comment, so only a round
            // that takes no line end is the last.
            if (Take("\r\n") || Take("\n"))
                continue;
            return;
        }
    }

    void ReadHeader()
    {
        // Only this exact spelling counts; [[ board ]] with inner blanks is valid TOML but left to
        // the general reader.
        if (Take("[[board]]")) {
            // The previous board must be stored before board_ and its keys are reset.
            FinishSection();
            section_ = Section::Board;
            board_ = Board{};
            boardKeys_.clear();
        } else if (Take("[[board.instrument]]")) {
            if (section_ == Section::None)
                LeavePlainPart();
            // Stores the previous instrument of the same board; straight after [[board]] there is
            // none and this does nothing.
            FinishInstrument();
            section_ = Section::Instrument;
            instrument_ = Instrument{};
            instrumentKeys_.clear();
        } else {
            LeavePlainPart();
        }
    }

    // A dotted key stops at its dot, where the caller's Expect('=') refuses it.
    std::string_view ReadKey()
    {
        const std::size_t start = position_;
        while (IsKeyCharacter(Peek()))
            ++position_;
        return text_.substr(start, position_ - start);
    }

    void ReadKeyValue()
    {
        if (section_ == Section::None)
            LeavePlainPart();
        const std::string_view key = ReadKey();
        SkipBlanks();
        Expect('=');
        SkipBlanks();
        const Value value = ReadValue();
        if (section_ == Section::Board)
            SetBoardKey(key, value);
        else
            SetInstrumentKey(key, value);
    }

    Value ReadValue()
    {
        // The first character picks the kind. Strings, arrays and tables check their own end, so
        // only words and numbers reach the check below.
        const char c = Peek();
        if (c == '"')
            return ReadString();
        if (c == '[')
            return ReadIntegers();
        if (c == '{')
            return ReadTable();
        Value value;
        if (Take("true")) {
            value.kind = Value::Kind::Boolean;
            value.boolean = true;
        } else if (Take("false")) {
            value.kind = Value::Kind::Boolean;
        } else {
            value = ReadNumber();
        }
        ExpectValueEnd();
        return value;
    }

    // The elements of arrays and inline tables are integers only, so nothing
    // nests.
    std::int64_t ReadInteger()
    {
        const Value value = ReadNumber();
        ExpectValueEnd();
        return IntegerIn(value, std::numeric_limits<std::int64_t>::max());
    }

    // What may follow a value: a word running on would make it another value.
    void ExpectValueEnd() const
    {
        // 1_000 stops at '_' and 1979-05-27 at the first '-'. Both are valid TOML, and without
        // this test they would be read as 1 and 1979.
        const char c = Peek();
        if (IsKeyCharacter(c) || c == '.' || c == '+' || c == ':')
            LeavePlainPart();
    }

    Value ReadNumber()
    {
        Value value;
        if (Take("0x")) {
            value.integer = Digits(16, MaxHexDigits);
            return value;
        }
        const std::size_t start = position_;
        value.integer = Digits(10, MaxDecimalDigits);
        // TOML allows no leading zeros: 05 is refused, while 0 and 0.5 have a single digit before
        // the point and pass.
        if (text_[start] == '0' && position_ - start > 1)
            LeavePlainPart();
        if (Peek() != '.')
            return value;
        ++position_;
        // Called only for its checks, that 1 to 18 digits follow the point; the number itself is
        // read again from the start below.
        Digits(10, MaxDecimalDigits);
        if (Peek() == 'e' || Peek() == 'E')
            LeavePlainPart();
        value.kind = Value::Kind::Fraction;
        // from_chars ignores the locale, so the point is understood whatever locale the program
        // has set.
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + position_, value.fraction);
        if (error != std::errc() || end != text_.data() + position_)
            LeavePlainPart();
        return value;
    }

    std::int64_t Digits(int base, std::size_t maxDigits)
    {
        const std::size_t start = position_;
        std::int64_t number = 0;
        for (;;) {
            const char c = Peek();
            int digit = 0;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                break;
            // Tested before one more digit is added, so the number never outgrows its limit;
            // leading zeros count as digits too.
            if (position_ - start == maxDigits)
                LeavePlainPart();
            // 0x1F goes 0, 1, then 1 * 16 + 15 = 31.
            number = number * base + digit;
            ++position_;
        }
        if (position_ == start)
            LeavePlainPart();
        return number;
    }

    Value ReadString()
    {
        Expect('"');
        // Two more quotes after the first open a multi-line string, which is not read here; the
        // empty string "" has only one more and passes.
        if (text_.substr(position_, 2) == "\"\"")
            LeavePlainPart();
        Value value;
        value.kind = Value::Kind::String;
        for (;;) {
            // In an unclosed string Peek gives '\0' at the end, which falls to the last branch and
            // ends the loop.
            const char c = Peek();
            ++position_;
            if (c == '"')
                break;
            if (c == '\\') {
                value.string.push_back(Escaped(Peek()));
                ++position_;
            } else if (c >= ' ' && c <= '~') {
                value.string.push_back(c);
            } else {
                LeavePlainPart();
            }
        }
        ExpectValueEnd();
        return value;
    }

    static char Escaped(char c)
    {
        switch (c) {
        case '"':
            return '"';
        case '\\':
            return '\\';
        case 'b':
            return '\b';
        case 't':
            return '\t';
        case 'n':
            return '\n';
        case 'f':
            return '\f';
        case 'r':
            return '\r';
        default:
            LeavePlainPart();
        }
    }

    Value ReadIntegers()
    {
        Expect('[');
        Value value;
        value.kind = Value::Kind::Integers;
        for (;;) {
            SkipArraySpace();
            // Tested at the start of each round, so both an empty array and a comma before the
            // bracket, as in [1, 2,], are accepted.
            if (Peek() == ']')
                break;
            value.integers.push_back(ReadInteger());
            SkipArraySpace();
            if (Peek() != ',')
                break;
            ++position_;
        }
        Expect(']');
        ExpectValueEnd();
        return value;
    }

    Value ReadTable()
    {
        Expect('{');
        Value value;
        value.kind = Value::Kind::Table;
        SkipBlanks();
        if (Peek() == '}')
            LeavePlainPart();
        // Only blanks are skipped, so a table must stay on one line. After a trailing comma the
        // key is empty and Expect('=') meets the brace, which refuses it. Repeated keys are kept
        // for SendFailureIn to refuse.
        for (;;) {
            SkipBlanks();
            const std::string_view key = ReadKey();
            SkipBlanks();
            Expect('=');
            SkipBlanks();
            value.table.emplace_back(key, ReadInteger());
            SkipBlanks();
            if (Peek() != ',')
                break;
            ++position_;
        }
        Expect('}');
        ExpectValueEnd();
        return value;
    }

    // Each key at most once in its section, as TOML has it.
    static void FirstTime(std::set<std::string_view>& keys, std::string_view key)
    {
        if (!keys.insert(key).second)
            LeavePlainPart();
    }

    void SetBoardKey(std::string_view key, const Value& value)
    {
        // Recorded before the value is looked at; FinishSection later asks this set whether
        // "number" was given.
        FirstTime(boardKeys_, key);
        if (key == "number") {
            board_.number = static_cast<int>(IntegerIn(value, BoardNumberMax));
        } else if (key == "descriptor") {
            board_.descriptor = static_cast<int>(IntegerIn(value, IntMax));
        } else if (key == "interface_clear_fails") {
            if (value.kind != Value::Kind::Boolean)
                LeavePlainPart();
            board_.interfaceClearFails = value.boolean;
        } else if (key == "search_delay_ms") {
            board_.searchDelay = DelayIn(value);
        } else if (key == "listeners") {
            board_.listeners = AddressesIn(value);
        } else {
            LeavePlainPart();
        }
    }

    // Keeps the order and any repeated addresses; an empty array gives an empty list.
    static std::vector<gpib::Address> AddressesIn(const Value& value)
    {
        if (value.kind != Value::Kind::Integers)
            LeavePlainPart();
        std::vector<gpib::Address> addresses;
        addresses.reserve(value.integers.size());
        for (const std::int64_t entry : value.integers) {
            if (entry > AddressMax)
                LeavePlainPart();
            addresses.push_back(static_cast<gpib::Address>(entry));
        }
        return addresses;
    }

    // reply and reply_bytes fill the same field, so with both the later line would win;
    // FinishInstrument refuses such an instrument.
    void SetInstrumentKey(std::string_view key, const Value& value)
    {
        FirstTime(instrumentKeys_, key);
        if (key == "address") {
            instrument_.address = static_cast<gpib::Address>(IntegerIn(value, AddressMax));
        } else if (key == "reply") {
            if (value.kind != Value::Kind::String)
                LeavePlainPart();
            instrument_.reply = value.string;
        } else if (key == "reply_bytes") {
            if (value.kind != Value::Kind::Integers)
                LeavePlainPart();
            instrument_.reply.clear();
            // Each entry becomes one char, so unlike the text form this can hold a zero byte or
            // one above 0x7F.
            for (const std::int64_t byte : value.integers) {
                if (byte > ByteMax)
                    LeavePlainPart();
                instrument_.reply.push_back(static_cast<char>(byte));
            }
        } else if (key == "reply_delay_ms") {
            instrument_.replyDelay = DelayIn(value);
        } else if (key == "timeout_after") {
            instrument_.timeoutAfter = static_cast<std::size_t>(IntegerIn(value, IntMax));
        } else if (key == "timeout_ms") {
            instrument_.timeoutWait = DelayIn(value);
        } else if (key == "send_fails") {
            instrument_.sendFailure = SendFailureIn(value);
        } else {
            LeavePlainPart();
        }
    }

    // Leaves section_ unchanged, so the caller must reset the instrument or change the section
    // afterwards, or the moved-out instrument would be taken up again.
    void FinishInstrument()
    {
        if (section_ != Section::Instrument)
            return;
        // The insert both tests and records the address, and runs only once the address is known
        // to have been given.
        if (!instrumentKeys_.contains("address") ||
            (instrumentKeys_.contains("reply") && instrumentKeys_.contains("reply_bytes")) ||
            !addresses_.insert(instrument_.address).second)
            LeavePlainPart();
        board_.instruments.push_back(std::move(instrument_));
    }

    void FinishSection()
    {
        if (section_ == Section::None)
            return;
        // The open instrument has to be in board_ before the board is moved into the bench.
        FinishInstrument();
        if (!boardKeys_.contains("number") || !boards_.insert(board_.number).second)
            LeavePlainPart();
        bench_.boards.push_back(std::move(board_));
        // Addresses are unique per board only, so two boards may both have address 5; boards_ is
        // kept for the whole text.
        addresses_.clear();
        section_ = Section::None;
    }

    std::string_view text_;
    std::size_t position_ = 0;
    Section section_ = Section::None;
    Bench bench_;
    Board board_;
    Instrument instrument_;
    // These views point into text_, which this class does not own.
    std::set<std::string_view> boardKeys_;
    std::set<std::string_view> instrumentKeys_;
    std::set<int> boards_;
    std::set<gpib::Address> addresses_;
};

}  // namespace

std::optional<Bench> ReadPlainBench(std::string_view text)
{
    try {
        return PlainReader(text).Read();
    } catch (const OutsidePlainPart&) {
        // What was read so far is dropped with the reader, so a half-filled bench never gets out.
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        // Running out of memory counts like text outside the plain part, so the general reader
        // gets its turn.
        return std::nullopt;
    }
}

}  // namespace gpibsim

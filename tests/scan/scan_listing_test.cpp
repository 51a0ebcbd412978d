// What vostrel-scan prints, as a table and as JSON, for benches of every shape.

#include "ScanRun.h"
#include "common/ScratchFolder.h"
#include "support/TestBench.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

// Every board of a full search, none of them there.
json NoBoards()
{
    // Boards are pushed in number order, so a board's index in the array is its number and a test
    // can turn on board 17 with boards[17].
    json boards = json::array();
    for (int board = 0; board < 32; ++board)
        boards.push_back({{"board", board}, {"name", "GPIB" + std::to_string(board)}, {"exists", false},
                          {"instruments", json::array()}});
    return boards;
}

// Builds the JSON expected for an instrument whose reply splits into four fields. The reply keeps
// its closing newline while the firmware field does not: firmware "1.4.2" stands in a reply ending
// ",1.4.2\n".
json Identified(const std::string& name, int position, int address, const std::string& maker,
                const std::string& model, const std::string& serial, const std::string& firmware)
{
    return {{"name", name},
            {"position", position},
            {"address", address},
            {"reply", maker + "," + model + "," + serial + "," + firmware + "\n"},
            {"identification", {{"maker", maker}, {"model", model}, {"serial_number", serial}, {"firmware", firmware}}}};
}

TEST(ScanListing, DefaultBenchAsTableAndAsJson)
{
    const TestBench bench;
    // Both runs pass an empty bench name, which selects the default bench, so the table and the
    // JSON describe the same instruments.
    const ProbeRun table = RunScan({}, "", bench.LogPath());
    EXPECT_EQ(table.exitStatus, 0);
    // The same file is what the Windows build must print.
    EXPECT_EQ(table.outputText, ReadFile(VOSTREL_SOURCE_DIR "/tests/scan/default-bench-table.txt"));
    EXPECT_EQ(table.errorLines, Lines{});

    const ProbeRun document = RunScan({"--json"}, "", bench.LogPath());
    EXPECT_EQ(document.exitStatus, 0);
    // Start from all 32 boards as absent and fill in the two that the default bench has; the other
    // 30 must still be listed, with exists false.
    json boards = NoBoards();
    boards[0]["exists"] = true;
    boards[0]["instruments"] = {
        Identified("INST0, Addr 5", 0, 5, "QUILLMERE INSTRUMENTS", "QM-4410 Digital Multimeter", "QM44A0193", "2.07"),
        Identified("INST1, Addr 9", 1, 9, "TAVRIN METROLOGY", "TPS-330 Power Supply", "T330-58812", "1.4.2"),
        Identified("INST2, Addr 22", 2, 22, "BRASK-ODELL", "BO-118 Frequency Counter", "BO11800461", "3.1")};
    boards[1]["exists"] = true;
    boards[1]["instruments"] = {
        Identified("INST0, Addr 3", 0, 3, "NOLLWAY SYSTEMS", "NW-7200 Signal Generator", "NW72-00027", "5.0.1")};
    // Comparing parsed values leaves key order and white space free. With no query option given,
    // the query reported is *IDN?.
    EXPECT_EQ(json::parse(document.outputText), json({{"query", "*IDN?"}, {"boards", boards}}));
}

// Boards 3, 17 and 31 only: a zero entry inside board 3's list, board 17
// without listeners, and on board 31 an address with its high bit set.
constexpr const char* OddBench = R"(
[[board]]
number = 3
listeners = [12, 0, 7]
  [[board.instrument]]
  address = 12
  reply = "A,B,C,D\n"
  [[board.instrument]]
  address = 7
  reply = "E,F,G,H\n"
[[board]]
number = 17
[[board]]
number = 31
listeners = [0x8005]
  [[board.instrument]]
  address = 0x8005
  reply = "I,J,K,L\n"
)";

TEST(ScanListing, OddBenchKeepsListPositionsEmptyBoardsAndSignedAddresses)
{
    const TestBench bench;
    const std::string file = bench.WriteBench("odd.toml", OddBench);
    const ProbeRun table = RunScan({}, file, bench.LogPath());
    EXPECT_EQ(table.exitStatus, 0);
    // The zero at index 1 of board 3's list gives no row but still counts as a position, so
    // address 7 is INST2 and not INST1. Address 0x8005 is 32773, shown as a signed 16-bit number:
    // 32773 - 65536 = -32763.
    EXPECT_EQ(table.output, (Lines{"BOARD   ADDRESS  INSTRUMENT          MAKER  MODEL  SERIAL NUMBER  FIRMWARE",
                                   "GPIB3   12       INST0, Addr 12      A      B      C              D",
                                   "GPIB3   7        INST2, Addr 7       E      F      G              H",
                                   "GPIB17           (no instrument)",
                                   "GPIB31  -32763   INST0, Addr -32763  I      J      K              L"}));

    // Without a query the instruments carry no reply or identification keys at all, and the
    // top-level query is null rather than an empty string.
    const ProbeRun document = RunScan({"--json", "--no-query"}, file, bench.LogPath());
    EXPECT_EQ(document.exitStatus, 0);
    json boards = NoBoards();
    boards[3]["exists"] = true;
    boards[3]["instruments"] = {{{"name", "INST0, Addr 12"}, {"position", 0}, {"address", 12}},
                                {{"name", "INST2, Addr 7"}, {"position", 2}, {"address", 7}}};
    // Board 17 exists but keeps the empty instruments array from NoBoards, which sets it apart
    // from a board that is absent.
    boards[17]["exists"] = true;
    boards[31]["exists"] = true;
    boards[31]["instruments"] = {{{"name", "INST0, Addr -32763"}, {"position", 0}, {"address", -32763}}};
    EXPECT_EQ(json::parse(document.outputText), json({{"query", nullptr}, {"boards", boards}}));

    // The two scans above logged their calls to the same file, so the log is emptied before
    // counting the ibfind calls of the next one.
    bench.ClearLog();
    const ProbeRun one = RunScan({"--json", "--board", "31"}, file, bench.LogPath());
    const json only = json::parse(one.outputText)["boards"];
    // Stops the test here if the count is wrong, since the next line indexes the first board.
    ASSERT_EQ(only.size(), 1U);
    EXPECT_EQ(only[0]["name"], "GPIB31");
    // With --board the other 31 boards are neither listed nor looked up in the driver.
    EXPECT_EQ(bench.Calls("ibfind"), Lines{"ibfind name=GPIB31"});
}

// Each instrument of board 0 gives one reply; the table's cells after the
// instrument's name (the columns as wide as their headings), and whether the
// JSON splits the reply.
struct ReplyCase {
    // The raw literals keep their backslashes, so an escape such as \n reaches the bench file as
    // two characters and is turned into a newline by the TOML reader.
    const char* reply;  // TOML string
    const char* cells;
    bool splits;
};

// Exactly four comma-separated fields split; three or five leave the reply whole, shown quoted and
// escaped. A closing \n or \r\n is not needed for a split and is dropped from the last cell, but a
// tab inside a field stays and shows as \t.
const ReplyCase ReplyCases[] = {
    {R"(no commas at all\n)", R"(reply "no commas at all\n")", false},
    {R"(A,B,C\n)", R"(reply "A,B,C\n")", false},
    {R"(A,B,C,D,E\n)", R"(reply "A,B,C,D,E\n")", false},
    {"", R"(reply "")", false},
    {R"(say \"hi\"\\,\u0001\r\n)", R"(reply "say \"hi\"\\,\x01\r\n")", false},
    {R"(A,B,C,D)", "A      B      C              D", true},
    {R"(A,B,\tC,D\r\n)", R"(A      B      \tC            D)", true},
};

TEST(ScanListing, RepliesThatDoNotSplitStandAsTheyCame)
{
    std::string toml = "[[board]]\nnumber = 0\n";
    // Addresses start at 1 because a zero in a listener list yields no instrument. Case i
    // therefore sits at address i + 1 and at index i of the JSON.
    for (std::size_t i = 0; i < std::size(ReplyCases); ++i)
        toml += "[[board.instrument]]\naddress = " + std::to_string(i + 1) + "\nreply = \"" + ReplyCases[i].reply + "\"\n";
    const TestBench bench;
    const std::string file = bench.WriteBench("replies.toml", toml);
    const ProbeRun table = RunScan({}, file, bench.LogPath());
    const ProbeRun document = RunScan({"--json"}, file, bench.LogPath());
    // One heading row plus one row per case, 8 in all; the loop below relies on this when it reads
    // row i + 1.
    ASSERT_EQ(table.output.size(), std::size(ReplyCases) + 1);
    const json instruments = json::parse(document.outputText)["boards"][0]["instruments"];
    for (std::size_t i = 0; i < std::size(ReplyCases); ++i) {
        SCOPED_TRACE(ReplyCases[i].reply);
        const std::string& row = table.output[i + 1];
        // Skips "Addr " (5), the one-digit address (1) and the two-space column gap (2), which
        // makes 8. Padding that is left over is removed on the next line.
        const std::string cells = row.substr(row.find("Addr " + std::to_string(i + 1)) + 8);
        EXPECT_EQ(cells.substr(cells.find_first_not_of(' ')), ReplyCases[i].cells);
        // A reply that does not split has no identification key, instead of one with empty fields.
        EXPECT_EQ(instruments[i].contains("identification"), ReplyCases[i].splits);
    }
}

TEST(ScanListing, EightBitRepliesKeepEveryByteInTheJson)
{
    const TestBench bench;
    // "A", "µV", a control byte and "ÿ", in Latin-1, closed by a newline.
    const std::string file = bench.WriteBench("bytes.toml", R"(
[[board]]
number = 0
  [[board.instrument]]
  address = 4
  reply_bytes = [0x41, 0x2C, 0xB5, 0x56, 0x2C, 0x01, 0x2C, 0xFF, 0x0A]
)");
    const ProbeRun document = RunScan({"--json"}, file, bench.LogPath());
    EXPECT_EQ(document.exitStatus, 0);
    // Searches the raw text before parsing, because a parser would hide how the bytes were
    // written: 0xB5 and 0xFF come out as UTF-8 characters and 0x01 as an escape.
    EXPECT_NE(document.outputText.find(R"("reply": "A,µV,\u0001,ÿ\n")"), std::string::npos) << document.outputText;
    const json instrument = json::parse(document.outputText)["boards"][0]["instruments"][0];
    EXPECT_EQ(instrument["identification"],
              json({{"maker", "A"}, {"model", "µV"}, {"serial_number", "\x01"}, {"firmware", "ÿ"}}));

    const ProbeRun table = RunScan({}, file, bench.LogPath());
    ASSERT_EQ(table.output.size(), 2U);
    // Columns are padded by characters shown, not bytes: "µV" is three bytes in UTF-8 but takes 2
    // places plus 5 spaces, filling the 7 of the MODEL column and its gap. The escape \x01 takes 4
    // places.
    EXPECT_TRUE(table.output[1].ends_with("A      µV     \\x01           ÿ")) << table.output[1];
}

}  // namespace

/*
 * Builds bench descriptions as TOML text, writes them to a shared scratch folder and hands back
 * their paths. A path then goes to UseBench, which puts it in the environment and makes one driver
 * call so that the file is read at that point.
 */
#include "BenchFiles.h"

#include "driver/GPIB.h"
#include "common/Environment.h"
#include "support/TestBench.h"

#include <cstdlib>

namespace {

const TestBench& BenchFolder()
{
    static const TestBench folder;
    return folder;
}

// Gives each board the same listener list and puts a single instrument after the loop. In TOML a
// [[board.instrument]] table belongs to the last [[board]] before it, so `boards` must be at least
// 1 and the instrument lands on board `boards - 1`.
std::string FullBench(int boards)
{
    std::string listeners;
    for (int address = 1; address <= 32; ++address)
        listeners += (address > 1 ? ", " : "") + std::to_string(address);
    std::string toml;
    for (int board = 0; board < boards; ++board)
        toml += "[[board]]\nnumber = " + std::to_string(board) + "\nlisteners = [" + listeners + "]\n";
    toml += "  [[board.instrument]]\n  address = 32\n  reply = \"LAST,INSTRUMENT,0032,1.0\\n\"\n"
            "  reply_delay_ms = 1\n";
    return toml;
}

}  // namespace

std::string AnsweringBenchFile(double replyDelayMs)
{
    std::string toml;
    for (int board = 0; board < 32; ++board) {
        toml += "[[board]]\nnumber = " + std::to_string(board) + "\n";
        // Each reply is distinct: board 3, address 7 gives "MAKER 3,MODEL 7,SN307,1.0". Addresses
        // stay below 100, so no two serial numbers coincide.
        for (int address = 1; address <= 32; ++address)
            toml += "  [[board.instrument]]\n  address = " + std::to_string(address) +
                    "\n  reply = \"MAKER " + std::to_string(board) + ",MODEL " + std::to_string(address) +
                    ",SN" + std::to_string(board * 100 + address) + ",1.0\\n\"\n  reply_delay_ms = " +
                    std::to_string(replyDelayMs) + "\n";
    }
    return BenchFolder().WriteBench("answering.toml", toml);
}

std::string FullBenchFile(int boards)
{
    // The count is part of the name, so benches of 16 and 32 boards are separate files.
    return BenchFolder().WriteBench("full-" + std::to_string(boards) + ".toml", FullBench(boards));
}

#ifdef VOSTREL_BENCHES_DIR
std::string TimedBenchFile()
{
    return VOSTREL_BENCHES_DIR "/timed.toml";
}
#endif

void UseBench(const std::string& path)
{
    // The variable must be set before the driver call below, which is what triggers the reading.
    SetEnvironment("GPIBSIM_BENCH", path);
    FindBoard(0);
}

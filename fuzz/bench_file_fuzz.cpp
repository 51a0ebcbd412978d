// Any text as a bench file, written to disk and read the way the simulated
// driver reads it, through the watcher that follows GPIBSIM_BENCH: it must
// come back as a bench that keeps the rules a bench file is read by, or as no
// bench and one line on standard error naming a line of the text and a problem.
// A text that the quick way takes must come back from it as the general reader
// reads it.
//
// Input: the file's text.

#include "Finding.h"
#include "simulator/BenchLimits.h"
#include "simulator/BenchParser.h"
#include "simulator/BenchWatcher.h"
#include "simulator/PlainBenchReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

void CheckError(const gpibsim::BenchError& error, std::string_view text, const std::string& path)
{
    const auto lines = static_cast<std::uint32_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (error.line > lines)
        Finding("error on line " + std::to_string(error.line) + " of a text of " + std::to_string(lines) + " lines");
    if (error.problem.empty())
        Finding("an error without a problem");
    const std::string described = gpibsim::DescribeBenchError(error);
    if (!described.starts_with("bench file '" + path + "'") || !described.ends_with(error.problem))
        Finding("error described as '" + described + "'");
}

// A scratch folder for the bench files and the captured standard error.
const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/fuzz_bench_file.XXXXXX";
        if (!mkdtemp(name))
            Finding("cannot make a scratch folder");
        return std::string(name);
    }();
    return folder;
}

// Two file names taken in turn, so that the variable itself changes with every
// input however fast the files are written.
std::string NextBenchPath()
{
    static bool second = false;
    second = !second;
    return ScratchFolder() + (second ? "/b.toml" : "/a.toml");
}

void WriteFile(const std::string& path, std::string_view text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file.flush())
        Finding("cannot write " + path);
}

// What `watcher.Refresh()` writes on standard error.
std::string RefreshCapturingErrors(gpibsim::BenchWatcher& watcher)
{
    const std::string capture = ScratchFolder() + "/stderr";
    const int file = ::open(capture.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int saved = ::dup(STDERR_FILENO);
    if (file < 0 || saved < 0)
        Finding("cannot capture standard error");
    std::fflush(stderr);
    ::dup2(file, STDERR_FILENO);
    const bool replaced = watcher.Refresh();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);
    if (!replaced)
        Finding("a new bench file was not read");
    std::ifstream written(capture, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>());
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

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Registered once the folder's name is made, so that the name outlives
    // the removal.
    ScratchFolder();
    std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static gpibsim::BenchWatcher watcher;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string path = NextBenchPath();
    WriteFile(path, text);
    setenv("GPIBSIM_BENCH", path.c_str(), 1);
    const std::string errors = RefreshCapturingErrors(watcher);

    CheckQuickWay(text);
    const gpibsim::BenchOrError parsed = gpibsim::ParseBench(text, path);
    if (std::holds_alternative<gpibsim::Bench>(parsed)) {
        if (!watcher.Current())
            Finding("a bench the parser accepts was refused as a file: '" + errors + "'");
        if (!errors.empty())
            Finding("an accepted bench file was reported: '" + errors + "'");
        CheckBench(*watcher.Current());
        return 0;
    }
    const auto& error = std::get<gpibsim::BenchError>(parsed);
    if (watcher.Current())
        Finding("a bench the parser refuses was accepted as a file");
    CheckError(error, text, path);
    const std::string wanted = "GPIB-32.DLL: " + gpibsim::DescribeBenchError(error) + "\n";
    if (errors != wanted)
        Finding("a refused bench file was reported as '" + errors + "' instead of '" + wanted + "'");
    return 0;
}

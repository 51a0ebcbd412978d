/*
 * Checks what the simulator does when GPIBSIM_BENCH leads to something that cannot serve as a
 * bench: ibfind must return -1 promptly and print one line with the reason. A table pairs a
 * function that makes the path with the reason expected for it; the parameterised test runs that
 * function, sets the variable and then calls ibfind. A separate test takes a file right at the
 * size limit, which must still be served.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <future>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "SimulatorTest.h"
#include "common/StderrCapture.h"
#include "common/CaseName.h"

namespace gpibsim::testing {
namespace {

constexpr std::string_view AtFive = "[[board]]\nnumber = 0\n[[board.instrument]]\naddress = 5\n";
constexpr std::size_t OneMebibyte = 1024 * 1024;

// The bench at address 5, padded with a comment to exactly `bytes`.
std::string PaddedBench(std::size_t bytes)
{
    // Needs `bytes` to be at least 56: AtFive has 54 characters, '#' and the line end add two, and
    // below that the unsigned subtraction would wrap. For 1048576 bytes the padding is 1048520
    // times 'x'.
    std::string text(AtFive);
    text += "#";
    text += std::string(bytes - text.size() - 1, 'x');
    text += "\n";
    return text;
}

// What GPIBSIM_BENCH names, made in the test's scratch folder when it is not
// a fixed path.
struct BenchPath {
    const char* name;
    // Run in the test body, because the table is built before a test has its scratch folder.
    std::function<std::string(const ScratchFolder&)> make;
    std::string problem;
};

// GoogleTest finds this through the argument's type and shows the name when a case fails.
void PrintTo(const BenchPath& path, std::ostream* out)
{
    *out << path.name;
}

std::vector<BenchPath> PathsThatAreNoBench()
{
    std::vector<BenchPath> paths{
        {"Folder",
         [](const ScratchFolder& scratch) {
             std::filesystem::create_directory(scratch.PathOf("folder"));
             return scratch.PathOf("folder").string();
         },
         "is not a regular file (a directory)"},
        {"OneByteOverOneMebibyte",
         [](const ScratchFolder& scratch) { return scratch.Write("big.toml", PaddedBench(OneMebibyte + 1)).string(); },
         "is larger than 1 MiB"},
    };
#ifndef _WIN32
    paths.push_back({"Fifo",
                     [](const ScratchFolder& scratch) {
                         const std::string fifo = scratch.PathOf("fifo").string();
                         if (::mkfifo(fifo.c_str(), 0600) != 0) {
                             throw std::runtime_error("cannot make the FIFO " + fifo);
                         }
                         return fifo;
                     },
                     "is not a regular file (a FIFO)"});
    // Reading this device never reaches an end, so a simulator that read first and checked later
    // would not return.
    paths.push_back({"EndlessDevice", [](const ScratchFolder&) { return std::string("/dev/zero"); },
                     "is not a regular file (a character device)"});
#endif
    return paths;
}

class BenchPathTest : public SimulatorTest, public ::testing::WithParamInterface<BenchPath> { };

// A simulator that opened a FIFO would block for good, so the call runs on a
// thread of its own and the test gives up on it after a while.
TEST_P(BenchPathTest, IsRefusedAtOnceWithItsReason)
{
    const StderrCapture stderrCapture(scratch_.PathOf("stderr.txt"));
    const std::string path = GetParam().make(scratch_);
    benchVariable_.Set(path);

    // Shared with the thread, which is detached and can outlive this function when the wait below
    // gives up.
    const auto found = std::make_shared<std::promise<int>>();
    std::future<int> descriptor = found->get_future();
    std::thread([found, ibfind = driver_.ibfind] { found->set_value(ibfind("GPIB0")); }).detach();
    // Has to come before get(), which would wait without a limit.
    ASSERT_EQ(descriptor.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "ibfind blocked";

    EXPECT_EQ(descriptor.get(), -1);
    EXPECT_EQ(stderrCapture.Text(), "GPIB-32.DLL: bench file '" + path + "': " + GetParam().problem + "\n");
}

INSTANTIATE_TEST_SUITE_P(BenchPath, BenchPathTest, ::testing::ValuesIn(PathsThatAreNoBench()), CaseName());

// Together with OneByteOverOneMebibyte this pins the limit: 1048576 bytes pass, 1048577 do not.
TEST_F(BenchPathTest, FileOfExactlyOneMebibyteIsServed)
{
    UseBench(PaddedBench(OneMebibyte));
    driver_.DevClear(0, 5);
    EXPECT_EQ(StatusCells(), (Cells{gpib::CMPL, 0, 0}));
}

}  // namespace
}  // namespace gpibsim::testing

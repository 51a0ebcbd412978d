// gpibsim-adapter: a USB GPIB adapter in front of the simulated bench
// (GPIBSIM_BENCH, as for the simulated driver), on a pseudo-terminal whose name
// it prints as its first line. It serves until it is ended.

#include "AdapterOptions.h"
#include "PseudoTerminal.h"
#include "SimulatedAdapter.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Returns 2 when the options cannot be parsed and 1 when the terminal cannot be opened or later
// fails. No path returns 0, since the serving loop is left only on an error.
int main(int argc, char** argv)
{
    std::string error;
    const std::optional<gpibsim::AdapterOptions> options =
        gpibsim::ParseAdapterOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "gpibsim-adapter: %s\n%s", error.c_str(), gpibsim::AdapterUsage);
        return 2;
    }
    const std::optional<gpibsim::PseudoTerminal> terminal = gpibsim::OpenPseudoTerminal(error);
    if (!terminal) {
        std::fprintf(stderr, "gpibsim-adapter: %s\n", error.c_str());
        return 1;
    }
    const int line = terminal->adapterEnd;
    gpibsim::SimulatedAdapter adapter(*options, [line](std::string_view bytes) {
        // One write may take only part of the bytes, so the rest is sent in further rounds. An
        // interrupted write is repeated; after another failure the remainder is dropped and
        // serving goes on.
        while (!bytes.empty()) {
            const ssize_t written = write(line, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    });
    std::printf("%s\n", terminal->portName.c_str());
    // Output to a pipe is buffered in full, so without this flush a parent waiting for the port's
    // name would get nothing while the loop below runs.
    std::fflush(stdout);
    for (;;) {
        pollfd ready{line, POLLIN, 0};
        // A poll broken off by a signal falls through to the read.
        if (poll(&ready, 1, -1) < 0 && errno != EINTR) {
            return 1;
        }
        char chunk[4096];
        const ssize_t got = read(line, chunk, sizeof chunk);
        if (got > 0) {
            adapter.Heard({chunk, static_cast<std::size_t>(got)});
        } else if (got < 0 && errno != EINTR && errno != EAGAIN) {
            return 1;
        }
    }
}

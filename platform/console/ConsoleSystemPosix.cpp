#include "ConsoleSystem.h"
#include "platform/SystemCodePage.h"
#include "platform/console/Console.h"

#include <array>
#include <csignal>
#include <filesystem>

namespace {

constexpr std::array EndSignals{SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t endSignal = 0;

// Only what is safe in a signal handler. The first signal counts.
void RecordEnd(int signal)
{
    if (endSignal == 0)
        endSignal = signal;
}

// Whether `text` is well-formed UTF-8: the system code page of a Linux
// console is that, and bytes it cannot decode are read as Latin-1.
bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // No lead byte of an overlong form (C0, C1) or beyond U+10FFFF (F5 on).
        const std::size_t length = lead < 0x80                 ? 1
                                   : lead < 0xC2               ? 0
                                   : lead < 0xE0               ? 2
                                   : lead < 0xF0               ? 3
                                   : lead < 0xF5               ? 4
                                                               : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
                return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

void WatchOutsideEnds()
{
    struct sigaction action { };
    action.sa_handler = RecordEnd;
    sigemptyset(&action.sa_mask);
    // A driver call that the signal interrupts goes on where it was.
    action.sa_flags = SA_RESTART;
    for (const int signal : EndSignals)
        ::sigaction(signal, &action, nullptr);
}

void WriteTextAsUtf8() { }

std::string FromSystemCodePage(std::string_view text)
{
    if (IsUtf8(text))
        return std::string(text);
    return Latin1ToUtf8(text);
}

namespace console {

int OutsideEndStatus()
{
    return endSignal == 0 ? 0 : 128 + endSignal;
}

std::string ProgramFolder()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

}  // namespace console

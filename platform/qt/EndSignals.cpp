#include "EndSignals.h"

#include "platform/Application.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array EndSignals{SIGTERM, SIGINT, SIGHUP};

// The self-pipe: the handler writes a byte, the message loop reads it.
int requestPipe[2] = {-1, -1};

// Only what is safe in a signal handler: one write that cannot block.
void RequestEnd(int)
{
    const int savedErrno = errno;
    const char request = 1;
    [[maybe_unused]] const ssize_t written = ::write(requestPipe[1], &request, 1);
    errno = savedErrno;
}

}  // namespace

void EndProgramOnSignals()
{
    if (::pipe2(requestPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char requests[16];
        while (::read(requestPipe[0], requests, sizeof requests) > 0) { }
        EndProgram();
    });
    struct sigaction action { };
    action.sa_handler = RequestEnd;
    sigemptyset(&action.sa_mask);
    // A driver call that the signal interrupts goes on where it was.
    action.sa_flags = SA_RESTART;
    for (const int signal : EndSignals)
        ::sigaction(signal, &action, nullptr);
}

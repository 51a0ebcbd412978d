#include "SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace adapter {

struct SerialPort::Native {
    int fd = -1;
};

namespace {

OpenFailure FailureOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return OpenFailure::Missing;
    case EBUSY:
    case EWOULDBLOCK:
        return OpenFailure::Busy;
    case EACCES:
    case EPERM:
        return OpenFailure::Forbidden;
    default:
        return OpenFailure::Other;
    }
}

// Raw bytes both ways, 8 data bits, no parity, one stop bit, no flow control;
// the speed matters only to a real UART behind a USB bridge.
bool MakeRaw(int fd)
{
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) {
        return false;
    }
    cfmakeraw(&settings);
    settings.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CSIZE | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    cfsetispeed(&settings, B115200);
    cfsetospeed(&settings, B115200);
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

SerialPort::SerialPort(std::unique_ptr<Native> native) : native_(std::move(native)) { }

SerialPort::~SerialPort()
{
    // The port is open to others again, even while something else keeps the
    // device open.
    ioctl(native_->fd, TIOCNXCL);
    close(native_->fd);
}

SerialPort::Opened SerialPort::Open(const std::string& name)
{
    const int fd = open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return {nullptr, FailureOf(error), std::strerror(error)};
    }
    // Another program holding the port (a terminal, a second Vostrel) keeps it:
    // two writers on one adapter would garble each other's commands.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        return {nullptr, OpenFailure::Busy, std::strerror(error)};
    }
    if (!MakeRaw(fd)) {
        const int error = errno;
        close(fd);
        return {nullptr, error == ENOTTY ? OpenFailure::Other : FailureOf(error), std::strerror(error)};
    }
    ioctl(fd, TIOCEXCL);
    auto native = std::make_unique<Native>();
    native->fd = fd;
    return {std::unique_ptr<SerialPort>(new SerialPort(std::move(native))), OpenFailure::None, {}};
}

bool SerialPort::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(native_->fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno == EAGAIN) {
            // The output queue is full; wait until it drains, but never for long.
            pollfd ready{native_->fd, POLLOUT, 0};
            if (poll(&ready, 1, 1000) <= 0 || (ready.revents & (POLLERR | POLLHUP)) != 0) {
                return false;
            }
            continue;
        }
        return false;
    }
    return true;
}

SerialPort::Read SerialPort::ReadSome(char* buffer, std::size_t size, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{native_->fd, POLLIN, 0};
        const int waited = poll(&ready, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (waited < 0 && errno == EINTR) {
            continue;
        }
        if (waited < 0) {
            return {0, true};
        }
        if (waited == 0) {
            return {0, false};
        }
        const ssize_t got = read(native_->fd, buffer, size);
        if (got > 0) {
            return {static_cast<std::size_t>(got), false};
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        // End of file or an error with input announced: the device is gone
        // (an unplugged USB port, a closed pseudo-terminal).
        return {0, true};
    }
}

void SerialPort::DiscardInput()
{
    tcflush(native_->fd, TCIFLUSH);
}

}  // namespace adapter

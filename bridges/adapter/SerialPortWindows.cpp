#include "SerialPort.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace adapter {

struct SerialPort::Native {
    HANDLE handle = INVALID_HANDLE_VALUE;
};

namespace {

constexpr DWORD ReadSlice = 10;

std::string SystemText(DWORD error)
{
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, sizeof text, nullptr);
    std::string reason(text, length);
    while (!reason.empty() &&
           (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ' || reason.back() == '.')) {
        reason.pop_back();
    }
    return reason.empty() ? "system error " + std::to_string(error) : reason;
}

OpenFailure FailureOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return OpenFailure::Missing;
    // Windows opens a COM port for one program at a time and refuses the
    // next with "access denied": on a serial port that means busy.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return OpenFailure::Busy;
    default:
        return OpenFailure::Other;
    }
}

}  // namespace

SerialPort::SerialPort(std::unique_ptr<Native> native) : native_(std::move(native)) { }

SerialPort::~SerialPort()
{
    CloseHandle(native_->handle);
}

SerialPort::Opened SerialPort::Open(const std::string& name)
{
    // The device namespace reaches COM10 and above as well as COM1 to COM9.
    const std::string path = name.starts_with("\\\\.\\") ? name : "\\\\.\\" + name;
    const HANDLE handle =
        CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return {nullptr, FailureOf(error), SystemText(error)};
    }
    DCB settings{};
    settings.DCBlength = sizeof settings;
    COMMTIMEOUTS timeouts{};
    bool ready = GetCommState(handle, &settings) != 0;
    if (ready) {
        settings.BaudRate = CBR_115200;
        settings.ByteSize = 8;
        settings.Parity = NOPARITY;
        settings.StopBits = ONESTOPBIT;
        settings.fBinary = TRUE;
        settings.fParity = FALSE;
        settings.fOutxCtsFlow = FALSE;
        settings.fOutxDsrFlow = FALSE;
        settings.fOutX = FALSE;
        settings.fInX = FALSE;
        settings.fDtrControl = DTR_CONTROL_ENABLE;
        settings.fRtsControl = RTS_CONTROL_ENABLE;
        // A read returns as soon as a byte is there, or after a short slice
        // with none; the caller's deadline is kept by reading slice after slice.
        // (Some systems keep the whole wait even once bytes have come, so one
        // long wait per read would hold back every reply.)
        timeouts.ReadIntervalTimeout = MAXDWORD;
        timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
        timeouts.ReadTotalTimeoutConstant = ReadSlice;
        // A write never waits longer than this.
        timeouts.WriteTotalTimeoutConstant = 2000;
        ready = SetCommState(handle, &settings) != 0 && SetCommTimeouts(handle, &timeouts) != 0;
    }
    if (!ready) {
        const DWORD error = GetLastError();
        CloseHandle(handle);
        return {nullptr, OpenFailure::Other, SystemText(error)};
    }
    auto native = std::make_unique<Native>();
    native->handle = handle;
    return {std::unique_ptr<SerialPort>(new SerialPort(std::move(native))), OpenFailure::None, {}};
}

bool SerialPort::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 4096));
        if (!WriteFile(native_->handle, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

SerialPort::Read SerialPort::ReadSome(char* buffer, std::size_t size, Clock::time_point deadline)
{
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 65536));
    do {
        DWORD got = 0;
        if (!ReadFile(native_->handle, buffer, wanted, &got, nullptr)) {
            return {0, true};
        }
        if (got > 0) {
            return {got, false};
        }
    } while (Clock::now() < deadline);
    return {0, false};
}

void SerialPort::DiscardInput()
{
    PurgeComm(native_->handle, PURGE_RXCLEAR);
}

}  // namespace adapter

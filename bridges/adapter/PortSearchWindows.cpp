/*
 * Lists the serial ports that Windows keeps in the registry, where the data of each value under
 * SERIALCOMM is a port name. A set drops repeated names and the sort puts them in number order, so
 * the result does not depend on the order of enumeration. If the key cannot be opened, the list is
 * empty.
 */
#include "PortSearch.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace adapter {

const char PortListSeparator = ';';

namespace {

// COM3 before COM10: by the number behind the letters, then by the text.
unsigned long PortNumber(const std::string& name)
{
    const std::size_t digits = name.find_first_of("0123456789");
    return digits == std::string::npos ? 0 : std::strtoul(name.c_str() + digits, nullptr, 10);
}

}  // namespace

std::vector<std::string> CandidatePorts()
{
    std::set<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) == ERROR_SUCCESS) {
        for (DWORD index = 0;; ++index) {
            char value[256];
            DWORD valueSize = sizeof value;
            BYTE data[256];
            // One byte is held back for the zero written below, as registry strings may be stored
            // without one.
            DWORD dataSize = sizeof data - 1;
            DWORD type = 0;
            const LONG result = RegEnumValueA(key, index, value, &valueSize, nullptr, &type, data, &dataSize);
            if (result == ERROR_NO_MORE_ITEMS) {
                break;
            }
            // An entry that is no string or does not fit its buffer is passed over.
            if (result != ERROR_SUCCESS || type != REG_SZ) {
                continue;
            }
            data[dataSize] = 0;
            const std::string name(reinterpret_cast<const char*>(data));
            if (!name.empty()) {
                names.insert(name);
            }
        }
        RegCloseKey(key);
    }
    std::vector<std::string> ports(names.begin(), names.end());
    std::sort(ports.begin(), ports.end(), [](const std::string& a, const std::string& b) {
        return PortNumber(a) != PortNumber(b) ? PortNumber(a) < PortNumber(b) : a < b;
    });
    return ports;
}

}  // namespace adapter

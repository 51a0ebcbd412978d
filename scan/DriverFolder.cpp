#include "DriverFolder.h"

#include "driver/GPIBInterface.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace {

// Each named driver's folders, relative to the program's own: where the
// package installs it, then where the build makes it. The program stands in
// the build's top folder and in the installed program folder.
struct TNamedDriver {
    std::string_view name;
    std::array<std::string_view, 2> folders;
};

constexpr std::array NamedDrivers{
    TNamedDriver{"sim", {VOSTREL_SIMULATOR_INSTALLED, "simulator/lib"}},
    TNamedDriver{"linux-gpib", {VOSTREL_LINUX_GPIB_INSTALLED, "bridges/linux-gpib/lib"}},
    TNamedDriver{"adapter", {VOSTREL_ADAPTER_INSTALLED, "bridges/adapter/lib"}},
};

}  // namespace

TDriverFolder FindDriverFolder(const std::string& name, const std::string& programFolder)
{
    for (const TNamedDriver& driver : NamedDrivers) {
        if (driver.name != name)
            continue;
        TDriverFolder found;
        for (const std::string_view relative : driver.folders) {
            const std::filesystem::path folder = std::filesystem::path(programFolder) / relative;
            found.tried.push_back(folder.lexically_normal().string());
            std::error_code error;
            if (std::filesystem::is_regular_file(folder / gpib::LibraryFileName, error)) {
                found.folder = found.tried.back();
                break;
            }
        }
        return found;
    }
    return {name, {name}};
}

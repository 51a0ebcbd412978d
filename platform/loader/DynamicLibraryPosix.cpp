#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// The one folder the library is to be opened in, or empty for the search.
std::string& OnlyFolder()
{
    static std::string folder;
    return folder;
}

// The loader reads an empty entry of LD_LIBRARY_PATH (a leading, trailing or
// doubled colon) as the current directory, and a relative entry such as "."
// relative to it, so a library planted where the program happens to be started
// would be loaded. Says so, one line for each such entry.
void WarnOfEntriesRelativeToTheCurrentDirectory(const char* fileName)
{
    const char* value = std::getenv("LD_LIBRARY_PATH");
    if (!value || !*value)
        return;
    std::string_view rest(value);
    for (;;) {
        const std::size_t colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        if (entry.empty())
            std::fprintf(stderr,
                         "vostrel: warning: LD_LIBRARY_PATH holds an empty entry, so %s is also looked for "
                         "in the current directory\n",
                         fileName);
        else if (entry.front() != '/')
            std::fprintf(stderr,
                         "vostrel: warning: LD_LIBRARY_PATH holds the entry '%.*s', so %s is also looked "
                         "for relative to the current directory\n",
                         static_cast<int>(entry.size()), entry.data(), fileName);
        if (colon == std::string_view::npos)
            return;
        rest.remove_prefix(colon + 1);
    }
}

// The loader's own reason, on one line, for the person who must mend it.
void ReportLoadFailure(const char* fileName)
{
    std::string reason = dlerror();
    for (char& c : reason) {
        if (c == '\n')
            c = ' ';
    }
    std::fprintf(stderr, "vostrel: cannot load %s: %s\n", fileName, reason.c_str());
}

}  // namespace

namespace platform {

void LoadLibrariesFrom(const std::string& folder)
{
    OnlyFolder() = folder;
}

// A name with a slash in it is a path to the loader, which then opens that
// file and searches nothing.
LibraryHandle LoadDynamicLibrary(const char* fileName)
{
    std::string path = fileName;
    if (OnlyFolder().empty())
        WarnOfEntriesRelativeToTheCurrentDirectory(fileName);
    else
        path = (std::filesystem::absolute(OnlyFolder()) / fileName).string();
    LibraryHandle library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        ReportLoadFailure(path.c_str());
    return library;
}

void* GetExportAddress(LibraryHandle library, const char* name)
{
    return dlsym(library, name);
}

void FreeDynamicLibrary(LibraryHandle library)
{
    dlclose(library);
}

}  // namespace platform

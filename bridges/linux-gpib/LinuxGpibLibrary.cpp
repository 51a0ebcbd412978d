/*
 * Opens the GPIB library at run time and hands out its calls as a table of typed function
 * pointers. The first call of Library() builds a static LoadedLibrary, whose constructor opens the
 * file and fills the table; later calls return the same pointer, or the same null, so a failed
 * load is not tried again in that process. ThreadCells calls through the table, so it needs one
 * that Library() returned.
 */
#include "LinuxGpibLibrary.h"

#include "bridges/common/UserNotice.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace linuxgpib {
namespace {

class LoadedLibrary {
public:
    LoadedLibrary()
    {
        // The library complains on standard error of every failing call
        // unless told not to; the bridge names the cause once instead.
        setenv("IB_NO_ERROR", "1", 0);
        // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a later call;
        // RTLD_LOCAL keeps the library's names out of the symbol lookup of objects loaded
        // afterwards.
        handle_ = dlopen(LibraryFileName, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            const char* reason = dlerror();
            bridge::TellUserOnce(std::string("cannot load ") + LibraryFileName + " (" +
                                 (reason != nullptr ? reason : "no reason given") + "): install the package " +
                                 PackageName + " (Debian 13 trixie-backports, or a later Debian release)");
            return;
        }
        // The && chain stops at the first missing name, so the notice names that one and the
        // pointers after it stay null; usable_ then keeps the partly filled table from being
        // handed out.
        const bool complete = Resolve(calls_.ibfind, "ibfind") && Resolve(calls_.ibonl, "ibonl") &&
                              Resolve(calls_.SendIFC, "SendIFC") && Resolve(calls_.FindLstn, "FindLstn") &&
                              Resolve(calls_.DevClear, "DevClear") && Resolve(calls_.Send, "Send") &&
                              Resolve(calls_.Receive, "Receive") && Resolve(calls_.ReadStatusByte, "ReadStatusByte") &&
                              Resolve(calls_.WaitSRQ, "WaitSRQ") && Resolve(calls_.ThreadIbsta, "ThreadIbsta") &&
                              Resolve(calls_.ThreadIberr, "ThreadIberr") && Resolve(calls_.ThreadIbcnt, "ThreadIbcnt");
        usable_ = complete;
    }

    ~LoadedLibrary()
    {
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
    }

    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    const Calls* Get() const { return usable_ ? &calls_ : nullptr; }

private:
    template <typename Function> bool Resolve(Function*& function, const char* name)
    {
        // The signature comes from the member passed in, not from the library, so a wrong type in
        // LinuxGpibRecord.h would go unnoticed here.
        function = reinterpret_cast<Function*>(dlsym(handle_, name));
        if (function == nullptr) {
            bridge::TellUserOnce(std::string(LibraryFileName) + " lacks the call " + name +
                                 ": install the package " + PackageName + " of Debian 13 or later");
        }
        return function != nullptr;
    }

    void* handle_ = nullptr;
    Calls calls_;
    bool usable_ = false;
};

}  // namespace

gpib::StatusCells Calls::ThreadCells() const
{
    return {ThreadIbsta(), ThreadIberr(), ThreadIbcnt()};
}

const Calls* Library()
{
    static const LoadedLibrary library;
    return library.Get();
}

}  // namespace linuxgpib

#include "ExplorerUnderFuzz.h"

#include "Finding.h"
#include "platform/Application.h"
#include "platform/MessageDialog.h"
#include "platform/testing/User.h"
#include "ui/measure_GPIB.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace {

// The program loads its driver by the bare file name through the library
// search. The hostile driver is loaded first by its path; as its soname is that
// file name, the program's load finds it already there, whatever the search
// path holds.
void PreloadHostileDriver()
{
    void* driver = dlopen(HOSTILE_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!driver)
        Finding(std::string("cannot load the hostile driver: ") + dlerror());
    auto* follow = reinterpret_cast<HostileDriverFollowFn*>(dlsym(driver, HostileDriverFollowName));
    if (!follow)
        Finding("the hostile driver has no HostileDriverFollow");
    follow(&DriverScript());
}

}  // namespace

THostileDriverScript& DriverScript()
{
    static THostileDriverScript script;
    return script;
}

void StartExplorer()
{
    static const bool started = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        DriverScript().boardDescriptors.fill(-1);
        PreloadHostileDriver();
        SetMessageBoxPresenter([](TMessageBoxKind, const std::string& caption, const std::string& text) {
            Finding("unexpected message box " + caption + ": " + text);
        });
        Application::SetProgramEndHook([] { Finding("unexpected end of the program"); });
        Application::Initialize();
        Application::SetTitle("Vostrel");
        Application::CreateForm(Form1);
        // The first tree asked the hostile driver about all 32 boards.
        if (DriverScript().finds != 32)
            Finding("the explorer did not bind the hostile driver");
        return true;
    }();
    (void)started;
}

void SettleEvents()
{
    User::ProcessEvents();
}

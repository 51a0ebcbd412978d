#include "ExplorerUnderFuzz.h"

#include "Finding.h"
#include "GPIBEntryPoints.h"
#include "platform/Application.h"
#include "platform/testing/User.h"
#include "ui/measure_GPIB.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace {

std::vector<TShownBox>*& BoxRecord()
{
    static std::vector<TShownBox>* boxes = nullptr;
    return boxes;
}

void EndIsAFinding()
{
    Application::SetProgramEndHook([] { Finding("unexpected end of the program"); });
}

// Thrown by the program's end while a target waits for it.
struct TProgramEnded { };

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
        THostileDriverScript& script = DriverScript();
        script.boardDescriptors.fill(-1);
        PreloadHostileDriver();
        SetMessageBoxPresenter([](TMessageBoxKind kind, const std::string& caption, const std::string& text) {
            if (!BoxRecord())
                Finding("unexpected message box " + caption + ": " + text);
            BoxRecord()->push_back({kind, caption, text});
        });
        EndIsAFinding();
        script.calls.clear();
        script.recordCalls = true;
        Application::Initialize();
        Application::SetTitle("Vostrel");
        Application::CreateForm(Form1);
        script.recordCalls = false;
        // The first tree asked the hostile driver about all 32 boards.
        if (std::count(script.calls.begin(), script.calls.end(), THostileCall::ibfind) != 32)
            Finding("the explorer did not bind the hostile driver");
        return true;
    }();
    (void)started;
}

void RecordBoxes(std::vector<TShownBox>* boxes)
{
    BoxRecord() = boxes;
}

bool RunUntilProgramEnd(const std::function<void()>& action)
{
    Application::SetProgramEndHook([] { throw TProgramEnded(); });
    bool ended = false;
    try {
        action();
    } catch (const TProgramEnded&) {
        ended = true;
    }
    EndIsAFinding();
    if (ended) {
        // NOTE: a run binds its driver once; only this stand-in for a new run
        // may take a released binding back to the start.
        GPIBBinding = TGPIBBinding::Unbound;
        LoadGPIB();
    }
    return ended;
}

void SettleEvents()
{
    User::ProcessEvents();
}

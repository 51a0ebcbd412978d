#include "fuzz/ExplorerUnderFuzz.h"

#include "driver/GPIBEntryPoints.h"
#include "fuzz/Finding.h"
#include "platform/qt/Application.h"
#include "platform/qt/MessageDialog.h"
#include "ui/measure_GPIB.h"

#include <QCoreApplication>
#include <QTextBlock>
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
    SetProgramEndHook([] { Finding("unexpected end of the program"); });
}

// Thrown by the program's end while a target waits for it.
struct TProgramEnded { };

// The program loads its driver by the bare file name through the library
// search. The hostile driver is loaded first by its path; as its soname is that
// file name, the program's load finds it already there, whatever the search
// path holds.
void* PreloadHostileDriver()
{
    void* driver = dlopen(HOSTILE_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!driver)
        Finding(std::string("cannot load the hostile driver: ") + dlerror());
    auto* follow = reinterpret_cast<HostileDriverFollowFn*>(dlsym(driver, HostileDriverFollowName));
    if (!follow)
        Finding("the hostile driver has no HostileDriverFollow");
    follow(&DriverScript());
    return driver;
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
        void* driver = PreloadHostileDriver();
        SetMessageBoxPresenter([](TMessageBoxKind kind, const QString& caption, const QString& text) {
            if (!BoxRecord())
                Finding("unexpected message box " + caption.toStdString() + ": " + text.toStdString());
            BoxRecord()->push_back({kind, caption, text});
        });
        EndIsAFinding();
        Application::Initialize();
        Application::SetTitle("Vostrel");
        Application::CreateForm(Form1);
        if (!GPIBBound() || reinterpret_cast<void*>(GPIBEntry.ibfind) != dlsym(driver, "ibfind"))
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
    SetProgramEndHook([] { throw TProgramEnded(); });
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
    QCoreApplication::sendPostedEvents();
}

QStringList PaneLines()
{
    QStringList lines;
    const QTextDocument* pane = Form1->Memo1->document();
    if (pane->isEmpty())
        return lines;
    for (QTextBlock block = pane->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

// A left click on the last instrument of a full bench, which replies after one
// millisecond, in the explorer's Win32 window under wine, up to the pane's
// paint that shows the reply; against the same click in a bare Win32 window
// that makes the same driver calls and the same pane update, and against those
// driver calls made on their own. Every round clicks the explorer, then the
// bare window, then makes the driver calls: with the order swapping, one
// window's two clicks in a row make a double click there. The figures are the
// medians of the rounds' ratios, after two warm-up rounds.

#include "BareClickWindow.h"
#include "BenchFiles.h"
#include "DriverLibrary.h"
#include "Figures.h"
#include "platform/Application.h"
#include "platform/MessageDialog.h"
#include "platform/testing/User.h"
#include "platform/win32/testing/Win32WindowOf.h"
#include "ui/measure_GPIB.h"

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int Boards = 32;

void FailOnBox(TMessageBoxKind, const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "win32_click_benchmark: unexpected box %s: %s\n", caption.c_str(), text.c_str());
    std::exit(1);
}

bool PaintedReply = false;

// Notes the pane's first paint that shows the reply.
LRESULT CALLBACK WatchPaint(HWND pane, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    const LRESULT result = DefSubclassProc(pane, message, wParam, lParam);
    if (message == WM_PAINT) {
        wchar_t text[512] = {};
        GetWindowTextW(pane, text, 512);
        if (std::wstring(text).find(L"LAST,INSTRUMENT,0032,1.0") != std::wstring::npos)
            PaintedReply = true;
    }
    return result;
}

void HandleWaitingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Leaves the tree with nothing selected and the pane empty, as before a first
// click, its window in front; not part of the click.
void Reset(HWND tree, HWND pane)
{
    // The two windows overlap: the one clicked comes to the front.
    const HWND window = GetAncestor(tree, GA_ROOT);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window);
    TreeView_SelectItem(tree, nullptr);
    SetWindowTextW(pane, L"");
    HandleWaitingMessages();
    UpdateWindow(pane);
    PaintedReply = false;
}

// The left button pressed and released on the tree's last node, up to the
// paint. Rounds in turn click different thirds of the node's text: the same
// point clicked again soon after is a double click to wine's tree.
double ClickSeconds(HWND tree, const char* side, int round)
{
    const HTREEITEM last = TreeView_GetLastVisible(tree);
    TreeView_EnsureVisible(tree, last);
    HandleWaitingMessages();
    // The message takes the node in the rect's place.
    RECT text{};
    std::memcpy(&text, &last, sizeof last);
    SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text));
    POINT point{text.left + (text.right - text.left) * (round % 2 == 0 ? 1 : 2) / 3, (text.top + text.bottom) / 2};
    ClientToScreen(tree, &point);
    SetCursorPos(point.x, point.y);
    HandleWaitingMessages();
    if (WindowFromPoint(point) != tree) {
        std::fprintf(stderr, "win32_click_benchmark: the %s's last node is not in front\n", side);
        std::exit(1);
    }
    // The system's own input path, as a person's click takes.
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    const auto start = std::chrono::steady_clock::now();
    SendInput(2, click, sizeof(INPUT));
    while (!PaintedReply) {
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_ALLINPUT) == WAIT_TIMEOUT) {
            std::fprintf(stderr, "win32_click_benchmark: the click on the %s showed no reply within 5 s\n", side);
            std::exit(1);
        }
        HandleWaitingMessages();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double DriverCallsSeconds()
{
    const auto start = std::chrono::steady_clock::now();
    QueryStraight(*HeldDriverLibrary(), Boards - 1, 32);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
    SetMessageBoxPresenter(FailOnBox);
    if (!HeldDriverLibrary()) {
        std::fprintf(stderr, "win32_click_benchmark: no usable %s on the library search\n", gpib::LibraryFileName);
        return 1;
    }
    Application::Initialize();
    Application::SetTitle("Vostrel");
    Application::CreateForm(Form1);
    User::ShowAndWait(*Form1);
    UseBench(FullBenchFile(Boards));
    Form1->ListGPIB();
    User::ExpandAll(*Form1->TreeView1);
    const HWND explorerTree = Win32WindowOf(*Form1->TreeView1);
    const HWND explorerPane = Win32WindowOf(*Form1->Memo1);
    TreeView_EnsureVisible(explorerTree, TreeView_GetLastVisible(explorerTree));
    const BareClickWindow bare;
    SetWindowSubclass(explorerPane, WatchPaint, 7, 0);
    SetWindowSubclass(bare.Pane(), WatchPaint, 7, 0);
    User::ProcessEvents();

    std::vector<double> overDriver, overBare, explorer, bareSide, driverSide;
    for (int round = -2; round < rounds; ++round) {
        Reset(explorerTree, explorerPane);
        const double explorerSeconds = ClickSeconds(explorerTree, "explorer", round);
        Reset(bare.Tree(), bare.Pane());
        const double bareSeconds = ClickSeconds(bare.Tree(), "bare window", round);
        const double driverSeconds = DriverCallsSeconds();
        if (round < 0)
            continue;  // warm-up
        overDriver.push_back(explorerSeconds / driverSeconds);
        overBare.push_back(explorerSeconds / bareSeconds);
        explorer.push_back(explorerSeconds * 1e3);
        bareSide.push_back(bareSeconds * 1e3);
        driverSide.push_back(driverSeconds * 1e3);
    }
    PrintFigure({"Win32 click under wine / its driver calls", Median(overDriver), Median(explorer),
                 Median(driverSide), 1.50, "ms"});
    PrintFigure({"Win32 click, vostrel / bare window + driver calls", Median(overBare), Median(explorer),
                 Median(bareSide), 1.05, "ms"});
    return 0;
}

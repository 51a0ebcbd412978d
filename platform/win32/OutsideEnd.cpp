#include "OutsideEnd.h"

#include "platform/Application.h"

#include <windows.h>

namespace {

constexpr const wchar_t* RequestWindowClass = L"TOutsideEnd";
constexpr UINT EndRequestMessage = WM_APP + 2;

// A message-only window on the window's thread: a message posted to it is
// handled by whichever message loop runs there, a message box's as well, once
// the handler in progress, and any driver call in it, has returned.
HWND requestWindow = nullptr;

LRESULT CALLBACK RequestProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == EndRequestMessage)
        EndProgram();
    return DefWindowProcW(window, message, wParam, lParam);
}

BOOL WINAPI OnConsoleEvent(DWORD event)
{
    PostMessageW(requestWindow, EndRequestMessage, 0, 0);
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        return TRUE;
    // From the console's close, the log-off and the shut-down the system ends
    // the process as soon as this returns, or once the time it allows is
    // over: the handler waits, and the orderly end on the window's thread
    // ends the process first.
    Sleep(INFINITE);
    return TRUE;
}

}  // namespace

void EndProgramOnConsoleEvents()
{
    WNDCLASSEXW requestClass{};
    requestClass.cbSize = sizeof requestClass;
    requestClass.lpfnWndProc = RequestProcedure;
    requestClass.hInstance = GetModuleHandleW(nullptr);
    requestClass.lpszClassName = RequestWindowClass;
    RegisterClassExW(&requestClass);
    requestWindow = CreateWindowExW(0, RequestWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
    // Without the window a request could reach no loop and the handler would
    // wait for an end that never comes: the system's own handling stays then.
    if (requestWindow != nullptr)
        SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

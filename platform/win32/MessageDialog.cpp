#include "platform/MessageDialog.h"

#include "platform/Application.h"
#include "platform/common/MessageBox.h"
#include "Native.h"
#include "Text.h"

#include <windows.h>

// A disabled window takes no input; once enabled again, its activation gives
// the focus back to the control that had it (the form keeps it).
bool HoldMainWindow()
{
    TForm* form = Application::MainForm();
    const HWND window = form ? form->Native().window : nullptr;
    if (!window || !IsWindowEnabled(window))
        return false;
    EnableWindow(window, FALSE);
    return true;
}

void ReleaseMainWindow()
{
    if (TForm* form = Application::MainForm())
        EnableWindow(form->Native().window, TRUE);
}

// Owned by no window, the system's box stands centred on the screen; task
// modal, it keeps every window of the program from input until it is closed.
void ShowSystemMessageBox(TMessageBoxKind kind, const std::string& caption, const std::string& text)
{
    const UINT icon = kind == TMessageBoxKind::Error ? MB_ICONERROR : 0;
    MessageBoxW(nullptr, Utf16(text).c_str(), Utf16(caption).c_str(), MB_OK | icon | MB_TASKMODAL | MB_SETFOREGROUND);
}

#include "platform/MessageDialog.h"

#include "platform/SystemCodePage.h"
#include "platform/common/MessageBox.h"
#include "Text.h"

#include <windows.h>

// Owned by no window, the system's box stands centred on the screen; task
// modal, it keeps every window of the program from input until it is closed.
void ShowMessageBox(TMessageBoxKind kind, const std::string& caption, const std::string& message)
{
    const std::string text = FromSystemCodePage(message);
    if (const TMessageBoxPresenter& presenter = MessageBoxPresenter()) {
        presenter(kind, caption, text);
        return;
    }
    const UINT icon = kind == TMessageBoxKind::Error ? MB_ICONERROR : 0;
    MessageBoxW(nullptr, Utf16(text).c_str(), Utf16(caption).c_str(), MB_OK | icon | MB_TASKMODAL | MB_SETFOREGROUND);
}

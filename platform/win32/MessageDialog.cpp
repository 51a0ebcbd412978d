#include "platform/MessageDialog.h"

#include "platform/Application.h"
#include "platform/SystemCodePage.h"
#include "Text.h"

#include <windows.h>

#include <utility>

namespace {

TMessageBoxPresenter& Presenter()
{
    static TMessageBoxPresenter presenter;
    return presenter;
}

// Owned by no window, the system's box stands centred on the screen; task
// modal, it keeps every window of the program from input until it is closed.
void ShowBox(TMessageBoxKind kind, const std::string& caption, const std::string& message)
{
    const std::string text = FromSystemCodePage(message);
    if (Presenter()) {
        Presenter()(kind, caption, text);
        return;
    }
    const UINT icon = kind == TMessageBoxKind::Error ? MB_ICONERROR : 0;
    MessageBoxW(nullptr, Utf16(text).c_str(), Utf16(caption).c_str(), MB_OK | icon | MB_TASKMODAL | MB_SETFOREGROUND);
}

}  // namespace

void ShowErrorBox(const std::string& message)
{
    ShowBox(TMessageBoxKind::Error, "Error", message);
}

void ShowNoticeBox(const std::string& message)
{
    ShowBox(TMessageBoxKind::Notice, Application::Title(), message);
}

void SetMessageBoxPresenter(TMessageBoxPresenter presenter)
{
    Presenter() = std::move(presenter);
}

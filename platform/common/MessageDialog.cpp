#include "platform/MessageDialog.h"

#include "platform/Application.h"
#include "platform/SystemCodePage.h"
#include "platform/common/MessageBox.h"

#include <utility>

namespace {

TMessageBoxPresenter& Presenter()
{
    static TMessageBoxPresenter presenter;
    return presenter;
}

// The main window held for as long as it lives.
class MainWindowHeld {
public:
    MainWindowHeld() : held_(HoldMainWindow()) { }
    ~MainWindowHeld()
    {
        if (held_)
            ReleaseMainWindow();
    }
    MainWindowHeld(const MainWindowHeld&) = delete;
    MainWindowHeld& operator=(const MainWindowHeld&) = delete;

private:
    bool held_;
};

// The message is in the system code page; the box and the presenter take
// UTF-8. The main window is held while the presenter has the box, too.
void ShowMessageBox(TMessageBoxKind kind, const std::string& caption, const std::string& message)
{
    const std::string text = FromSystemCodePage(message);
    const MainWindowHeld held;
    if (const TMessageBoxPresenter& presenter = Presenter())
        presenter(kind, caption, text);
    else
        ShowSystemMessageBox(kind, caption, text);
}

}  // namespace

void ShowErrorBox(const std::string& message)
{
    ShowMessageBox(TMessageBoxKind::Error, "Error", message);
}

void ShowNoticeBox(const std::string& message)
{
    ShowMessageBox(TMessageBoxKind::Notice, Application::Title(), message);
}

void SetMessageBoxPresenter(TMessageBoxPresenter presenter)
{
    Presenter() = std::move(presenter);
}

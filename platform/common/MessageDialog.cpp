#include "platform/MessageDialog.h"

#include "platform/Application.h"
#include "platform/common/MessageBox.h"

#include <utility>

namespace {

TMessageBoxPresenter& Presenter()
{
    static TMessageBoxPresenter presenter;
    return presenter;
}

}  // namespace

const TMessageBoxPresenter& MessageBoxPresenter()
{
    return Presenter();
}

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

#include "platform/MessageDialog.h"

#include "platform/Application.h"
#include "platform/SystemCodePage.h"

#include <QMessageBox>
#include <utility>

namespace {

TMessageBoxPresenter& Presenter()
{
    static TMessageBoxPresenter presenter;
    return presenter;
}

void ShowMessageBox(TMessageBoxKind kind, const QString& caption, const std::string& message)
{
    const QString text = FromSystemCodePage(message);
    if (Presenter()) {
        Presenter()(kind, caption, text);
        return;
    }
    QMessageBox box(kind == TMessageBoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    caption, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

void ShowErrorBox(const std::string& message)
{
    ShowMessageBox(TMessageBoxKind::Error, QStringLiteral("Error"), message);
}

void ShowNoticeBox(const std::string& message)
{
    ShowMessageBox(TMessageBoxKind::Notice, FromSystemCodePage(Application::Title()), message);
}

void SetMessageBoxPresenter(TMessageBoxPresenter presenter)
{
    Presenter() = std::move(presenter);
}

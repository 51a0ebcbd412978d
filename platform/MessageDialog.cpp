#include "platform/MessageDialog.h"

#include "platform/Application.h"
#include "platform/BoxFont.h"
#include "platform/SystemCodePage.h"

#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <utility>

namespace {

// The toolkit places a box that no window owns by a guess at the window
// manager's frame that leaves it well above and left of the middle of the
// screen. This box centres itself on its screen instead, once it knows its
// size and before the window manager maps it.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (event->spontaneous())
            return;
        QRect placed(QPoint(), size());
        placed.moveCenter(screen()->availableGeometry().center());
        move(placed.topLeft());
    }
};

QFont& BoxFont()
{
    static QFont font;
    return font;
}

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
    CentredMessageBox box(kind == TMessageBoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                          QMessageBox::Ok);
    box.setFont(BoxFont());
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

void KeepBoxFont(const QFont& font)
{
    BoxFont() = font;
}

void SetMessageBoxPresenter(TMessageBoxPresenter presenter)
{
    Presenter() = std::move(presenter);
}

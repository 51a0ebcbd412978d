#include "platform/MessageDialog.h"

#include "ApplicationFont.h"
#include "QtNative.h"
#include "platform/Application.h"
#include "platform/SystemCodePage.h"
#include "platform/common/MessageBox.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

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

// While a box is open the main window takes no input of any kind, the
// accessibility interface's actions included, which a modal box alone does
// not stop; it is disabled for the box's duration and its focus kept.
class MainWindowHeld {
public:
    MainWindowHeld()
    {
        TForm* form = Application::MainForm();
        QWidget* window = form ? WidgetOf(*form) : nullptr;
        if (!window || !window->isEnabled())
            return;
        window_ = window;
        focus_ = window->focusWidget();
        window->setEnabled(false);
    }

    ~MainWindowHeld()
    {
        if (QWidget* window = window_.data())
            window->setEnabled(true);
        if (QWidget* focus = focus_.data())
            focus->setFocus();
    }

    MainWindowHeld(const MainWindowHeld&) = delete;
    MainWindowHeld& operator=(const MainWindowHeld&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

// A box stands for the user's answer, so it shows the normal cursor even
// when it opens inside a call that shows the busy one.
class NormalCursor {
public:
    NormalCursor() : overridden_(QGuiApplication::overrideCursor() != nullptr)
    {
        if (overridden_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }

    ~NormalCursor()
    {
        if (overridden_)
            QGuiApplication::restoreOverrideCursor();
    }

    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

private:
    bool overridden_;
};

}  // namespace

void ShowMessageBox(TMessageBoxKind kind, const std::string& caption, const std::string& message)
{
    const std::string text = FromSystemCodePage(message);
    const MainWindowHeld held;
    if (const TMessageBoxPresenter& presenter = MessageBoxPresenter()) {
        presenter(kind, caption, text);
        return;
    }
    const NormalCursor cursor;
    CentredMessageBox box(kind == TMessageBoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                          FromUtf8(caption), FromUtf8(text), QMessageBox::Ok);
    box.setFont(BoxFont());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

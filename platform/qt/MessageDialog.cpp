#include "platform/MessageDialog.h"

#include "ApplicationFont.h"
#include "QtNative.h"
#include "platform/Application.h"
#include "platform/common/MessageBox.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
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

// The main window and its focus while it is held.
QPointer<QWidget>& HeldWindow()
{
    static QPointer<QWidget> window;
    return window;
}

QPointer<QWidget>& HeldFocus()
{
    static QPointer<QWidget> focus;
    return focus;
}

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

bool HoldMainWindow()
{
    TForm* form = Application::MainForm();
    QWidget* window = form ? WidgetOf(*form) : nullptr;
    if (!window || !window->isEnabled())
        return false;
    HeldWindow() = window;
    HeldFocus() = window->focusWidget();
    window->setEnabled(false);
    return true;
}

void ReleaseMainWindow()
{
    if (QWidget* window = HeldWindow().data())
        window->setEnabled(true);
    if (QWidget* focus = HeldFocus().data())
        focus->setFocus();
    HeldWindow() = nullptr;
    HeldFocus() = nullptr;
}

void ShowSystemMessageBox(TMessageBoxKind kind, const std::string& caption, const std::string& text)
{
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

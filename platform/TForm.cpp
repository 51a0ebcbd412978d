#include "platform/TForm.h"

#include "platform/Application.h"
#include "platform/DesignFont.h"
#include "platform/TLabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QShowEvent>
#include <utility>

TForm::TForm(QWidget* parent) : QWidget(parent)
{
    if (!Application::MainForm())
        Application::SetMainForm(this);
}

void TForm::SetOnCreate(TNotifyEvent handler)
{
    onCreate_ = std::move(handler);
}

void TForm::SetOnDestroy(TNotifyEvent handler)
{
    onDestroy_ = std::move(handler);
}

void TForm::DoCreate()
{
    ApplyDesignMetrics();
    if (onCreate_)
        onCreate_(this);
}

void TForm::Destroy()
{
    hide();
    if (onDestroy_)
        onDestroy_(this);
}

void TForm::ApplyDesignMetrics()
{
    for (TLabel* label : findChildren<TLabel*>())
        label->adjustSize();
    const QVariant left = property("Left");
    const QVariant top = property("Top");
    if (left.isValid() && top.isValid())
        move(left.toInt(), top.toInt());
}

void TForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        UseDesignFont(this);
        // The main window's font serves every text of the application but the
        // boxes', so that no other face is ever loaded: the empty document of a
        // text box is laid out with the application font as it is built.
        if (Application::MainForm() == this)
            QApplication::setFont(font());
    }
    QWidget::changeEvent(event);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shownBefore_) {
        shownBefore_ = true;
        FocusFirstControl();
    }
}

void TForm::FocusFirstControl()
{
    if (focusWidget())
        return;
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (Application::MainForm() == this)
        Application::Terminate();
}

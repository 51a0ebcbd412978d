#include "platform/qt/TForm.h"

#include "platform/qt/Application.h"
#include "platform/qt/DesignFont.h"
#include "platform/qt/TLabel.h"

#include <QCloseEvent>
#include <QFont>
#include <QShowEvent>
#include <utility>

namespace {

// Where the family the window definition names is missing, a similar
// sans-serif face stands in for it.
void RegisterFontSubstitutes()
{
    static const bool registered = [] {
        QFont::insertSubstitutions(
            QStringLiteral("MS Sans Serif"),
            {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)registered;
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent)
{
    RegisterFontSubstitutes();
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
    if (event->type() == QEvent::FontChange)
        UseDesignPixelSize(this);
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

#include "platform/TForm.h"

#include "ApplicationFont.h"
#include "DesignFont.h"
#include "QtNative.h"
#include "platform/Application.h"
#include "platform/FormDefinition.h"
#include "platform/TControl.h"
#include "platform/common/MainForm.h"
#include "platform/common/MakeControl.h"
#include "platform/common/PlaceOnScreen.h"
#include "platform/common/TabOrder.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

namespace {

void SetCaption(QWidget& widget, const TControlDefinition& definition)
{
    if (definition.text.empty())
        return;
    const QString text = FromUtf8(definition.text);
    if (auto* label = qobject_cast<QLabel*>(&widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QPushButton*>(&widget))
        button->setText(text);
}

}  // namespace

QtFormWidget::QtFormWidget(TForm& form) : form_(form) { }

void QtFormWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        UseDesignPixelSize(this);
    QWidget::changeEvent(event);
}

void QtFormWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shownBefore_) {
        shownBefore_ = true;
        placing_ = true;
        FocusFirstControl();
    }
}

// The window manager tells the frame's size only once it has framed the
// window, which moves it; until then each move is checked anew, the frame
// now included.
void QtFormWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!placing_)
        return;
    KeepOnScreen();
    if (frameGeometry() != geometry())
        placing_ = false;
}

void QtFormWidget::KeepOnScreen()
{
    const QRect frame = frameGeometry();
    const TScreenPoint place = PlaceOnScreen(ScreenRectOf(frame), ScreenRectOf(screen()->availableGeometry()));
    if (place.x != frame.left() || place.y != frame.top())
        move(place.x, place.y);
}

void QtFormWidget::FocusFirstControl()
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

void QtFormWidget::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (Application::MainForm() == &form_)
        Application::Terminate();
}

// The window first, then each control in its stored order (which is also the
// order in which they stack), then the tab order, then the texts.
TForm::TForm(const TFormDefinition& definition) : native_(std::make_unique<TNative>())
{
    SetDesignDotsPerInch(definition.pixelsPerInch);
    native_->definition = &definition;
    native_->widget = std::make_unique<QtFormWidget>(*this);
    FormBuilt(*this);

    QtFormWidget* window = native_->widget.get();
    window->setObjectName(FromUtf8(definition.name));
    window->resize(definition.clientWidth, definition.clientHeight);
    window->setFont(FontOf(definition.font));
    if (Application::MainForm() == this)
        MakeApplicationFont(window->font());

    for (const TControlDefinition& control : definition.controls)
        controls_.push_back(MakeControl(*this, control));

    QWidget* previous = nullptr;
    for (const TControlDefinition* control : InTabOrder(definition.controls)) {
        if (!TakesTabStop(*control))
            continue;
        QWidget* widget = WidgetOf(*FindControl(control->name));
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }

    window->setWindowTitle(FromUtf8(definition.caption));
    for (const auto& control : controls_) {
        ApplyAccessibleTexts(*WidgetOf(*control), *control->Native().definition);
        SetCaption(*WidgetOf(*control), *control->Native().definition);
    }
}

TForm::~TForm()
{
    FormDestroyed(*this);
    controls_.clear();
}

// Labels size themselves to their text, and the window's outer frame goes to
// its stored place, once all texts and fonts are set.
void TForm::DoCreate()
{
    for (const auto& control : controls_) {
        if (control->Native().definition->autoSize)
            WidgetOf(*control)->adjustSize();
    }
    native_->widget->move(native_->definition->left, native_->definition->top);
    if (onCreate_)
        onCreate_(this);
}

void TForm::Destroy()
{
    native_->widget->hide();
    if (onDestroy_)
        onDestroy_(this);
}

// NOTE: placed before it is shown, as the stored place is, so that the place
// stays that of the outer frame; the frame's own size counts once it is known.
void TForm::Show()
{
    native_->widget->KeepOnScreen();
    native_->widget->show();
}

void TForm::Close()
{
    native_->widget->close();
}

bool TForm::Visible() const
{
    return native_->widget->isVisible();
}

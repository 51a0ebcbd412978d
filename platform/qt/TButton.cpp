#include "platform/TButton.h"

#include "QtNative.h"
#include "platform/FormDefinition.h"

#include <QPushButton>
#include <utility>

namespace {

QPushButton* ButtonOf(const TButton& button)
{
    return static_cast<QPushButton*>(WidgetOf(button));
}

}  // namespace

TButton::TButton(TForm& owner, const TControlDefinition& definition) : TControl(owner, definition)
{
    auto* button = new QPushButton(WidgetOf(owner));
    Native().widget = button;
    ApplyCommonSettings(*button, definition);
    // NOTE: outside a dialog a push button ignores Enter unless it is an
    // auto-default button; the platform's buttons all take Enter while they
    // have the focus.
    button->setAutoDefault(true);
    if (definition.defaultButton)
        button->setDefault(true);
}

void TButton::SetOnClick(TNotifyEvent handler)
{
    QPushButton* button = ButtonOf(*this);
    QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(button, &QPushButton::clicked, button, [this, handler = std::move(handler)] {
        if (handler)
            handler(this);
    });
}

void TButton::Click()
{
    ButtonOf(*this)->click();
}

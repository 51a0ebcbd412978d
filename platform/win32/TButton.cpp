#include "platform/TButton.h"

#include "Native.h"

#include <utility>

TButton::TButton(TForm& owner, const TControlDefinition& definition) : TControl(owner, definition) { }

void TButton::SetOnClick(TNotifyEvent handler)
{
    Native().onClick = std::move(handler);
}

void TButton::Click()
{
    // The button's own press: the form's handler of BN_CLICKED raises the event.
    SendMessageW(Native().window, BM_CLICK, 0, 0);
}

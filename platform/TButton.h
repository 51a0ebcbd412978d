#pragma once

#include "platform/TControl.h"

// A push button. Its click event follows a press with the mouse, the space bar,
// or Enter while it has the focus.
class TButton : public TControl {
public:
    TButton(TForm& owner, const TControlDefinition& definition);

    void SetOnClick(TNotifyEvent handler);
    // Raises the click event as a press of the button would.
    void Click();
};

#pragma once

#include "platform/FormDefinition.h"

// What a window definition leaves unset, read alike on every backend.

// A control's font: its own, else the window's.
inline const TFontDefinition& DefinedFont(const TControlDefinition& control, const TFormDefinition& form)
{
    return control.font ? *control.font : form.font;
}

// The fill of a panel without a colour of its own: the face of a button, as
// the window's own background is by default.
inline TColour PanelColour(const TControlDefinition& panel)
{
    return panel.colour.value_or(clBtnFace);
}

#pragma once

#include "platform/FormDefinition.h"

#include <QColor>
#include <QPalette>
#include <optional>

// The system colours of a window definition are roles of the application's
// palette: the window background is the button face, the window colour the
// base of text boxes and trees.
std::optional<QPalette::ColorRole> RoleOf(TSystemColour colour);

// The colour itself: a system colour as the application's palette has it now.
QColor ColourOf(const TColour& colour);

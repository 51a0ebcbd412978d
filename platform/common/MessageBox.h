#pragma once

#include "platform/MessageDialog.h"

#include <string>

// The presenter a test has set, or an empty one while boxes are shown.
const TMessageBoxPresenter& MessageBoxPresenter();

// The backend's box, or the presenter's record of it. The caption is UTF-8,
// the message in the system code page.
void ShowMessageBox(TMessageBoxKind kind, const std::string& caption, const std::string& message);

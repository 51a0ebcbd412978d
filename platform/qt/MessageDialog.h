#pragma once

#include <QString>
#include <functional>
#include <string>

// The two kinds of modal message box the explorer shows. Each stands centred on
// the screen, owned by no window, and returns once the user has closed it with
// its one "OK" button (Enter and Esc press it too).

// Caption "Error", the system's error icon.
void ShowErrorBox(const std::string& message);

// Captioned with the application title, no icon.
void ShowNoticeBox(const std::string& message);

enum class TMessageBoxKind { Error, Notice };

// Tests record boxes instead of showing them: while a presenter is set, every box
// goes to it, and returning from it closes the box. Only code can set one.
using TMessageBoxPresenter = std::function<void(TMessageBoxKind kind, const QString& caption, const QString& text)>;
void SetMessageBoxPresenter(TMessageBoxPresenter presenter);

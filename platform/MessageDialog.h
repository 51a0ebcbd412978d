#pragma once

#include <functional>
#include <string>

// The two kinds of modal message box the explorer shows. Each stands centred on
// the screen, owned by no window, and returns once the user has closed it with
// its one "OK" button (Enter and Esc press it too). Messages are bytes in the
// system code page, as the driver layer composes them.

// Caption "Error", the system's error icon.
void ShowErrorBox(const std::string& message);

// Captioned with the application title, no icon.
void ShowNoticeBox(const std::string& message);

enum class TMessageBoxKind { Error, Notice };

// Tests record boxes instead of showing them: while a presenter is set, every box
// goes to it, with its caption and text in UTF-8, and returning from it closes
// the box. Only code can set one; an empty presenter shows boxes again.
using TMessageBoxPresenter =
    std::function<void(TMessageBoxKind kind, const std::string& caption, const std::string& text)>;
void SetMessageBoxPresenter(TMessageBoxPresenter presenter);

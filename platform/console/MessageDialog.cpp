#include "platform/Application.h"
#include "platform/SystemCodePage.h"
#include "platform/common/MessageBox.h"

#include <cstdio>

// A box is a line on standard error: the program's name, then the box's text,
// whatever its kind; the line stands for the box being closed at once.
void ShowMessageBox(TMessageBoxKind kind, const std::string& caption, const std::string& message)
{
    const std::string text = FromSystemCodePage(message);
    if (const TMessageBoxPresenter& presenter = MessageBoxPresenter()) {
        presenter(kind, caption, text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", Application::Title().c_str(), text.c_str());
    std::fflush(stderr);
}

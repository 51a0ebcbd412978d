#include "platform/TMemo.h"

#include "Native.h"
#include "Text.h"

#include <commctrl.h>

namespace {

// NOTE: a multi-line edit asks the dialog manager for every key, Tab and Esc
// among them: it would take Tab as text, and on Esc post the window a
// WM_CLOSE that ends the program. Left to the dialog manager, Tab moves the
// focus on and Esc presses nothing.
LRESULT CALLBACK LeaveTabAndEscToTheWindow(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    LRESULT code = DefSubclassProc(edit, message, wParam, lParam);
    if (message == WM_GETDLGCODE && lParam) {
        const MSG& key = *reinterpret_cast<const MSG*>(lParam);
        if (key.message == WM_KEYDOWN && (key.wParam == VK_TAB || key.wParam == VK_ESCAPE))
            code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
    }
    return code;
}

}  // namespace

TMemo::TMemo(TForm& owner, const TControlDefinition& definition) : TControl(owner, definition)
{
    SetWindowSubclass(Native().window, LeaveTabAndEscToTheWindow, 0, 0);
}

void TMemo::ClearLines()
{
    SetWindowTextW(Native().window, L"");
}

namespace {

// An edit control breaks a line only at CR LF: a bare LF or a lone CR, as
// nearly every instrument ends its reply with, would stand in the line as a
// glyph of its own. Each becomes CR LF.
std::wstring WithEditLineEnds(std::wstring_view text)
{
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        if (text[i] == L'\r' || text[i] == L'\n')
            result += L"\r\n";
        else
            result += text[i];
    }
    return result;
}

}  // namespace

void TMemo::AddLine(const std::string& line)
{
    // An edit control's lines are separated by CR LF; the new one goes after
    // the last, without touching what the user may have typed before it.
    const HWND edit = Native().window;
    const bool empty = GetWindowTextLengthW(edit) == 0;
    const std::wstring text = (empty ? L"" : L"\r\n") + WithEditLineEnds(Utf16(line));
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(edit));
    SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

std::vector<std::string> TMemo::Lines() const
{
    std::vector<std::string> lines;
    const std::string text = WindowText(Native().window);
    if (text.empty())
        return lines;
    for (std::string::size_type start = 0;;) {
        const auto end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 2;
    }
}

std::string TMemo::Text() const
{
    std::string text = WindowText(Native().window);
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 1))
        text.erase(at, 1);
    return text;
}

void TMemo::Repaint()
{
    RedrawWindow(Native().window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

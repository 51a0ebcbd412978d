/*
 * Turns a label window into a coloured bar by subclassing it. The constructor installs
 * PaintAsPanel, which paints fill and caption from the control's definition and font, answers the
 * font and erase messages itself and passes other messages on to the label's procedure. Caption()
 * reads the window's text.
 */
#include "platform/TPanel.h"

#include "Native.h"
#include "Text.h"
#include "platform/common/DefinitionDefaults.h"

#include <commctrl.h>

namespace {

// A flat bar filled with its colour, its caption in the middle: the system's
// label, which the form made (TControl.cpp), painted here instead.
LRESULT CALLBACK PaintAsPanel(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    const auto& panel = *reinterpret_cast<const TControl::TNative*>(data);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        const HBRUSH fill = CreateSolidBrush(ColourOf(PanelColour(*panel.definition)));
        FillRect(dc, &client, fill);
        DeleteObject(fill);
        const HGDIOBJ oldFont = SelectObject(dc, panel.font);
        SetTextColor(dc, ColourOf(DefinedFont(*panel.definition, *panel.owner->Native().definition).colour));
        SetBkMode(dc, TRANSPARENT);
        const std::wstring caption = Utf16(panel.definition->text);
        // DT_NOPREFIX draws an ampersand as itself instead of underlining the letter after it.
        UINT format = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
        format |= panel.definition->alignment == TAlignment::Centre ? DT_CENTER : DT_LEFT;
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &client, format);
        // The control's font must not stay selected in the DC once painting ends.
        SelectObject(dc, oldFont);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_SETFONT:
        // The font is the control's own (TNative::font); this only redraws.
        if (LOWORD(lParam))
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(panel.font);
    case WM_ERASEBKGND:
        // WM_PAINT fills the whole bar.
        return 1;
    default:
        return DefSubclassProc(window, message, wParam, lParam);
    }
}

}  // namespace

TPanel::TPanel(TForm& owner, const TControlDefinition& definition) : TControl(owner, definition)
{
    // The procedure reads TNative through this pointer at every message, so the object must keep
    // its address while the window is subclassed.
    SetWindowSubclass(Native().window, PaintAsPanel, 0, reinterpret_cast<DWORD_PTR>(&Native()));
    InvalidateRect(Native().window, nullptr, TRUE);
}

std::string TPanel::Caption() const
{
    return WindowText(Native().window);
}

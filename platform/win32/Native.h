#pragma once

#include "platform/FormDefinition.h"
#include "platform/ScreenRect.h"
#include "platform/TControl.h"
#include "platform/TForm.h"
#include "platform/TObject.h"
#include "platform/common/PreOrderIndex.h"

#include <windows.h>

#include <optional>
#include <vector>

// What the Win32 backend keeps behind the interface's controls and forms.

struct TControl::TNative {
    const TControlDefinition* definition = nullptr;
    TForm* owner = nullptr;
    HWND window = nullptr;
    HFONT font = nullptr;
    // The click event of a button or a tree.
    TNotifyEvent onClick;
    // A tree's nodes by their absolute index.
    std::optional<TPreOrderIndex> preOrder;

    ~TNative();
};

struct TForm::TNative {
    const TFormDefinition* definition = nullptr;
    HWND window = nullptr;
    HFONT font = nullptr;
    HBRUSH background = nullptr;
    // The density the window is laid out for now.
    UINT dpi = 96;
    // Each control by its child window identifier less FirstControlId.
    std::vector<TControl*> controls;
    // The control that had the focus when the window was last deactivated.
    HWND lastFocus = nullptr;
    bool shownBefore = false;

    ~TNative();

    // A length of the definition in the window's pixels now.
    int Scaled(int length) const;
    TControl* ControlOf(HWND child) const;
};

// Child window identifiers start above IDOK and IDCANCEL, which the dialog
// manager sends for Enter and Esc: no control of ours answers to them.
inline constexpr int FirstControlId = 100;

// Posted by a tree to its form once a click has been handled by the tree
// itself, so that the click event sees the selection that followed the click.
inline constexpr UINT TreeClickMessage = WM_APP + 1;

COLORREF ColourOf(const TColour& colour);
// A rectangle of the system's as the platform's.
TScreenRect ScreenRectOf(const RECT& rect);
// The font of a definition at a density; the caller owns it.
HFONT CreateDesignFont(const TFontDefinition& font, UINT dpi, int designDpi);
// The window's top-level form, whose message loop dispatches its messages.
HWND MainWindowHandle();
// A label's size from its text and font; it keeps its left and top edges.
void FitLabelToText(TControl::TNative& label);
// Places a control at its definition's rect and gives it its font, for the
// form's density now.
void LayOutControl(TControl::TNative& control, const TForm::TNative& form);

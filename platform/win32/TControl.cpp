#include "AccessibleTexts.h"
#include "Native.h"
#include "Text.h"
#include "platform/common/DefinitionDefaults.h"

#include <commctrl.h>

#include <tuple>

namespace {

// The system's window class and styles that stand for each kind of control.
std::tuple<const wchar_t*, DWORD, DWORD> WindowKind(const TControlDefinition& definition)
{
    const DWORD tabStop = definition.tabOrder == NoTabStop ? 0 : WS_TABSTOP;
    switch (definition.kind) {
    case TControlKind::Button:
        // BS_NOTIFY: the form learns when a button gains or loses the focus.
        return {L"BUTTON", tabStop | BS_NOTIFY | (definition.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0};
    case TControlKind::Label:
        return {L"STATIC", SS_NOPREFIX | (definition.alignment == TAlignment::Centre ? SS_CENTER : SS_LEFT), 0};
    case TControlKind::Memo:
        return {L"EDIT", tabStop | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE};
    case TControlKind::Panel:
        // The system's label, drawn by TPanel.cpp: a screen reader takes the
        // label before a control as its name. Panels take no focus, whatever
        // their place in the tab order.
        return {L"STATIC", SS_NOPREFIX, 0};
    case TControlKind::TreeView:
        return {WC_TREEVIEWW, tabStop | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS,
                WS_EX_CLIENTEDGE};
    }
    return {L"STATIC", 0, 0};
}

}  // namespace

TControl::TNative::~TNative()
{
    if (font)
        DeleteObject(font);
}

TControl::TControl(TForm& owner, const TControlDefinition& definition)
    : name_(definition.name), native_(std::make_unique<TNative>())
{
    TForm::TNative& form = owner.Native();
    native_->definition = &definition;
    native_->owner = &owner;
    const int id = FirstControlId + static_cast<int>(form.controls.size());
    form.controls.push_back(this);
    const auto [className, style, extendedStyle] = WindowKind(definition);
    native_->window = CreateWindowExW(
        extendedStyle, className, Utf16(definition.text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
        form.window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(native_->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(native_.get()));
    LayOutControl(*native_, form);
    AnnotateAccessibleTexts(native_->window, definition);
}

TControl::~TControl() = default;

const std::string& TControl::Name() const
{
    return name_;
}

TControl::TNative& TControl::Native() const
{
    return *native_;
}

COLORREF ColourOf(const TColour& colour)
{
    switch (colour.system) {
    case TSystemColour::None:
        return RGB(colour.red, colour.green, colour.blue);
    case TSystemColour::ButtonFace:
        return GetSysColor(COLOR_BTNFACE);
    case TSystemColour::Window:
        return GetSysColor(COLOR_WINDOW);
    case TSystemColour::WindowText:
        return GetSysColor(COLOR_WINDOWTEXT);
    case TSystemColour::Highlight:
        return GetSysColor(COLOR_HIGHLIGHT);
    }
    return GetSysColor(COLOR_WINDOWTEXT);
}

namespace {

HFONT CreateFace(const std::wstring& family, int height, bool bold)
{
    return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                       family.c_str());
}

// Whether the face the system chose draws characters of this height (within a
// pixel), or stopped at a smaller size of its own.
bool DrawsCharacterHeight(HFONT font, int characterHeight)
{
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, oldFont);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight - metrics.tmInternalLeading >= characterHeight - 1;
}

}  // namespace

HFONT CreateDesignFont(const TFontDefinition& font, UINT dpi, int designDpi)
{
    // Points at the design density are pixels there (8 points are 11 pixels at
    // 96 dots per inch); the character height scales with the screen's density.
    const int designPixels = MulDiv(font.points, designDpi, 72);
    const int characterHeight = MulDiv(designPixels, static_cast<int>(dpi), designDpi);
    // Where the family is missing, the system's font mapper picks a similar face.
    HFONT face = CreateFace(Utf16(font.family), -characterHeight, font.bold);
    // A bitmap face such as "MS Sans Serif" has a few sizes and grows no
    // further: at a density where it falls short, its outline twin stands in,
    // so that the text keeps its proportion to the window.
    if (static_cast<int>(dpi) != designDpi && !DrawsCharacterHeight(face, characterHeight)) {
        DeleteObject(face);
        face = CreateFace(L"Microsoft Sans Serif", -characterHeight, font.bold);
    }
    return face;
}

void FitLabelToText(TControl::TNative& label)
{
    const std::wstring text = Utf16(label.definition->text);
    const HDC dc = GetDC(label.window);
    const HGDIOBJ oldFont = SelectObject(dc, label.font);
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    ReleaseDC(label.window, dc);
    SetWindowPos(label.window, nullptr, 0, 0, extent.right, extent.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LayOutControl(TControl::TNative& control, const TForm::TNative& form)
{
    const TControlDefinition& definition = *control.definition;
    const HFONT oldFont = control.font;
    control.font =
        CreateDesignFont(DefinedFont(definition, *form.definition), form.dpi, form.definition->pixelsPerInch);
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(control.font), TRUE);
    if (oldFont)
        DeleteObject(oldFont);
    SetWindowPos(control.window, nullptr, form.Scaled(definition.left), form.Scaled(definition.top),
                 form.Scaled(definition.width), form.Scaled(definition.height), SWP_NOZORDER | SWP_NOACTIVATE);
    if (definition.kind == TControlKind::Label && definition.autoSize)
        FitLabelToText(control);
    if (definition.kind == TControlKind::TreeView)
        SendMessageW(control.window, TVM_SETINDENT, static_cast<WPARAM>(form.Scaled(definition.indent)), 0);
}

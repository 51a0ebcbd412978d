#include "platform/TForm.h"

#include "platform/Application.h"
#include "platform/TControl.h"
#include "platform/TTreeView.h"
#include "platform/common/DefinitionDefaults.h"
#include "platform/common/MainForm.h"
#include "platform/common/MakeControl.h"
#include "platform/common/PlaceOnScreen.h"
#include "platform/common/TabOrder.h"
#include "AccessibleTexts.h"
#include "Dpi.h"
#include "Native.h"
#include "Text.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

TScreenRect ScreenRectOf(const RECT& rect)
{
    return {static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right - rect.left),
            static_cast<int>(rect.bottom - rect.top)};
}

namespace {

// The outer frame against the work area of the screen it stands on.
void KeepOnScreen(HWND window)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor);
    const TScreenPoint place = PlaceOnScreen(ScreenRectOf(frame), ScreenRectOf(monitor.rcWork));
    if (place.x != frame.left || place.y != frame.top)
        SetWindowPos(window, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

constexpr const wchar_t* FormClassName = L"TForm";
constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD FormExtendedStyle = WS_EX_CONTROLPARENT;

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void RegisterFormClass()
{
    static const bool registered = [] {
        WNDCLASSEXW formClass{};
        formClass.cbSize = sizeof formClass;
        formClass.lpfnWndProc = FormProcedure;
        formClass.hInstance = GetModuleHandleW(nullptr);
        formClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        formClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        formClass.lpszClassName = FormClassName;
        return RegisterClassExW(&formClass) != 0;
    }();
    (void)registered;
}

TForm* FormOfWindow(HWND window)
{
    return reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool IsButton(const TControl* control)
{
    return control && control->Native().definition->kind == TControlKind::Button;
}

// The focused button looks like the one that Enter presses (which it is, see
// DM_GETDEFID).
void MarkFocusedButton(const TForm::TNative& form, HWND focused)
{
    for (const TControl* control : form.controls) {
        if (!IsButton(control))
            continue;
        const bool isDefault = control->Native().window == focused ||
                               (control->Native().definition->defaultButton && !IsButton(form.ControlOf(focused)));
        SendMessageW(control->Native().window, BM_SETSTYLE,
                     static_cast<WPARAM>(BS_NOTIFY | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)), TRUE);
    }
}

HWND FirstInTabOrder(const TForm::TNative& form)
{
    return GetNextDlgTabItem(form.window, nullptr, FALSE);
}

void RestoreFocus(TForm::TNative& form)
{
    HWND target = form.lastFocus && IsChild(form.window, form.lastFocus) ? form.lastFocus : FirstInTabOrder(form);
    if (target)
        SetFocus(target);
}

LRESULT Notify(TForm::TNative& form, const NMHDR& header)
{
    TControl* control = form.ControlOf(header.hwndFrom);
    if (!control || control->Native().definition->kind != TControlKind::TreeView)
        return 0;
    switch (header.code) {
    case NM_CLICK:
        // The tree tells of a click before its selection follows it: in the
        // button-down handler come NM_CLICK, TVN_SELCHANGING, TVN_SELCHANGED,
        // in this order. The click event is raised from a posted message,
        // once the tree has finished with the click.
        PostMessageW(form.window, TreeClickMessage, static_cast<WPARAM>(GetDlgCtrlID(header.hwndFrom)), 0);
        return 0;
    case TVN_BEGINLABELEDITW:
        return FALSE;
    case TVN_ENDLABELEDITW:
        // An edit that was not cancelled replaces the node's text.
        return reinterpret_cast<const NMTVDISPINFOW&>(header).item.pszText != nullptr;
    default:
        return 0;
    }
}

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TForm* form = FormOfWindow(window);
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    TForm::TNative& native = form->Native();
    switch (message) {
    case WM_COMMAND: {
        TControl* control = native.ControlOf(reinterpret_cast<HWND>(lParam));
        if (!IsButton(control))
            return 0;
        switch (HIWORD(wParam)) {
        case BN_CLICKED:
            if (control->Native().onClick)
                control->Native().onClick(control);
            break;
        case BN_SETFOCUS:
            MarkFocusedButton(native, control->Native().window);
            break;
        case BN_KILLFOCUS:
            MarkFocusedButton(native, nullptr);
            break;
        default:
            break;
        }
        return 0;
    }
    case DM_GETDEFID: {
        // The dialog manager asks for the button that Enter presses whenever
        // the focused control does not carry the default style, and a button
        // reached with Tab does not: the dialog manager's own focus move
        // takes the mark off again. A focused button is the one; otherwise
        // the window's default button, if it has one.
        const HWND focused = GetFocus();
        if (IsButton(native.ControlOf(focused)))
            return MAKELRESULT(GetDlgCtrlID(focused), DC_HASDEFID);
        for (const TControl* control : native.controls) {
            if (IsButton(control) && control->Native().definition->defaultButton)
                return MAKELRESULT(GetDlgCtrlID(control->Native().window), DC_HASDEFID);
        }
        return 0;
    }
    case WM_NOTIFYFORMAT:
        return NFR_UNICODE;
    case WM_NOTIFY:
        return Notify(native, *reinterpret_cast<const NMHDR*>(lParam));
    case TreeClickMessage: {
        if (auto* tree = dynamic_cast<TTreeView*>(native.ControlOf(GetDlgItem(window, static_cast<int>(wParam)))))
            tree->Click();
        return 0;
    }
    case WM_CTLCOLORSTATIC: {
        const TControl* label = native.ControlOf(reinterpret_cast<HWND>(lParam));
        if (!label || label->Native().definition->kind != TControlKind::Label)
            break;
        const TControlDefinition& definition = *label->Native().definition;
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, ColourOf(DefinedFont(definition, *native.definition).colour));
        SetBkColor(dc, ColourOf(native.definition->colour));
        return reinterpret_cast<LRESULT>(native.background);
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            native.lastFocus = GetFocus();
        else if (!HIWORD(wParam))
            RestoreFocus(native);
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(native);
        return 0;
    case WM_ENDSESSION:
        // The session ends for certain once this returns, and the process
        // with it: the main window runs the orderly end first.
        if (wParam && Application::MainForm() == form)
            EndProgram();
        return 0;
    case WM_CLOSE:
        // Granted without a question: the window goes from the screen, and
        // for the main window the message loop ends.
        ShowWindow(window, SW_HIDE);
        if (Application::MainForm() == form)
            Application::Terminate();
        return 0;
    case WM_DPICHANGED: {
        native.dpi = HIWORD(wParam);
        for (TControl* control : native.controls)
            LayOutControl(control->Native(), native);
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

TForm::TNative::~TNative()
{
    if (window)
        DestroyWindow(window);
    if (background)
        DeleteObject(background);
}

int TForm::TNative::Scaled(int length) const
{
    return MulDiv(length, static_cast<int>(dpi), definition->pixelsPerInch);
}

TControl* TForm::TNative::ControlOf(HWND child) const
{
    if (!child || GetParent(child) != window)
        return nullptr;
    const int index = GetDlgCtrlID(child) - FirstControlId;
    if (index < 0 || index >= static_cast<int>(controls.size()))
        return nullptr;
    return controls[static_cast<size_t>(index)];
}

// The window first, invisible, at its place and size for the density of the
// screen where it stands; then the controls in tab order, which is the order
// in which the dialog manager's Tab key visits them, the others after them.
TForm::TForm(const TFormDefinition& definition) : native_(std::make_unique<TNative>())
{
    RegisterFormClass();
    native_->definition = &definition;
    native_->dpi = DpiAtPoint({definition.left, definition.top});
    native_->background = CreateSolidBrush(ColourOf(definition.colour));
    FormBuilt(*this);

    const RECT client{0, 0, native_->Scaled(definition.clientWidth), native_->Scaled(definition.clientHeight)};
    const RECT frame = FrameAroundClient(client, FormStyle, FormExtendedStyle, native_->dpi);
    native_->window =
        CreateWindowExW(FormExtendedStyle, FormClassName, Utf16(definition.caption).c_str(), FormStyle,
                        native_->Scaled(definition.left), native_->Scaled(definition.top), frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    KeepOnScreen(native_->window);
    SetClassLongPtrW(native_->window, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(native_->background));
    SetWindowLongPtrW(native_->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    for (const TControlDefinition* control : InTabOrder(definition.controls))
        controls_.push_back(MakeControl(*this, *control));
    PlaceLabelsBeforeTheirControls(*native_);
}

TForm::~TForm()
{
    FormDestroyed(*this);
    controls_.clear();
}

// Every control is complete once built: nothing waits for the others.
void TForm::SettleBuiltControls() {}

void TForm::Hide()
{
    ShowWindow(native_->window, SW_HIDE);
}

void TForm::Show()
{
    // The first show takes the state the program was started in (normal,
    // minimised or maximised), as the system hands it to a new program.
    ShowWindow(native_->window, native_->shownBefore ? SW_SHOW : SW_SHOWDEFAULT);
    if (!native_->shownBefore) {
        native_->shownBefore = true;
        native_->lastFocus = FirstInTabOrder(*native_);
    }
    SetForegroundWindow(native_->window);
    RestoreFocus(*native_);
    UpdateWindow(native_->window);
}

void TForm::Close()
{
    SendMessageW(native_->window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool TForm::Visible() const
{
    return IsWindowVisible(native_->window) != FALSE;
}

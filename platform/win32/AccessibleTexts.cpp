/*
 * Gives screen readers names and descriptions in two ways. Annotations attach the definition's
 * texts to a window through one COM service, created at first use and shared by later calls. The
 * reordering moves a label with the matching text directly in front of a tree or memo among its
 * siblings, so the form's controls must exist by then.
 */
#include "AccessibleTexts.h"

#include "Native.h"
#include "Text.h"

#include <initguid.h>
#include <oleacc.h>

namespace {

// The system's annotation service, on the window's thread, for the run.
IAccPropServices* Annotations()
{
    static IAccPropServices* const services = [] {
        IAccPropServices* created = nullptr;
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                         reinterpret_cast<void**>(&created));
        // Null when creation failed; the static keeps that result too, so Annotate then does
        // nothing for the rest of the run.
        return created;
    }();
    return services;
}

void Annotate(HWND window, const MSAAPROPID& property, std::string_view text)
{
    if (text.empty() || !Annotations())
        return;
    const std::wstring wide = Utf16(text);
    Annotations()->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, wide.c_str());
}

}  // namespace

void AnnotateAccessibleTexts(HWND window, const TControlDefinition& definition)
{
    Annotate(window, PROPID_ACC_NAME, definition.accessibleName);
    Annotate(window, PROPID_ACC_DESCRIPTION, definition.accessibleDescription);
}

void PlaceLabelsBeforeTheirControls(const TForm::TNative& form)
{
    for (const TControl* control : form.controls) {
        const TControlDefinition& named = *control->Native().definition;
        if ((named.kind != TControlKind::TreeView && named.kind != TControlKind::Memo) || named.accessibleName.empty())
            continue;
        for (const TControl* label : form.controls) {
            const TControlDefinition& bar = *label->Native().definition;
            if ((bar.kind != TControlKind::Panel && bar.kind != TControlKind::Label) || bar.text != named.accessibleName)
                continue;
            // The label is inserted behind the control's predecessor; without one the control is
            // first, and the label goes to the top.
            const HWND before = GetWindow(control->Native().window, GW_HWNDPREV);
            if (before != label->Native().window)
                SetWindowPos(label->Native().window, before ? before : HWND_TOP, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            break;
        }
    }
}

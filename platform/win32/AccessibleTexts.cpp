#include "AccessibleTexts.h"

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

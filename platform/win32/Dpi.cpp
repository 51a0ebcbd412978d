/*
 * Answers density questions through system functions looked up by name, with a path for systems
 * that lack them. SystemFunction yields null for a missing module or export; callers then use the
 * screen's density, the older frame calculation, or do nothing.
 */
#include "Dpi.h"

namespace {

// NOTE: casting through void* keeps the compiler from judging the cast between
// unrelated function types.
template <class Function> Function* SystemFunction(const wchar_t* library, const char* name)
{
    const HMODULE module = GetModuleHandleW(library);
    return module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

UINT ScreenDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

}  // namespace

void UsePerMonitorDpiAwareness()
{
    using SetContext = BOOL WINAPI(DPI_AWARENESS_CONTEXT);
    if (auto* set = SystemFunction<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext"))
        set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

UINT DpiAtPoint(POINT point)
{
    using GetForMonitor = HRESULT WINAPI(HMONITOR, int, UINT*, UINT*);
    // SystemFunction finds only modules already loaded, so the library is loaded first and
    // released after the call through its pointer.
    const HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    UINT x = 0;
    UINT y = 0;
    bool known = false;
    if (shcore) {
        if (auto* get = SystemFunction<GetForMonitor>(L"shcore.dll", "GetDpiForMonitor"))
            known = get(MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY), 0 /* MDT_EFFECTIVE_DPI */, &x, &y) == S_OK;
        FreeLibrary(shcore);
    }
    return known ? y : ScreenDpi();
}

RECT FrameAroundClient(RECT client, DWORD style, DWORD extendedStyle, UINT dpi)
{
    using AdjustForDpi = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
    if (auto* adjust = SystemFunction<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi"))
        adjust(&client, style, FALSE, extendedStyle, dpi);
    else
        AdjustWindowRectEx(&client, style, FALSE, extendedStyle);
    // A client at 0,0 comes back with negative left and top, so the frame's width is right minus
    // left, not right alone.
    return client;
}

// Reads the windows of the explorer from outside, as the scenarios under wine
// need them: every visible top-level window of the desktop with its frame,
// client area, styles and owner, and every child control with its class, text,
// accessible name, place, styles and whether it has the focus; a tree's nodes in pre-order
// and an edit's lines besides. It prints one JSON document on standard output.
//
//     window_reader.exe            all visible top-level windows
//     window_reader.exe hit X Y    what the window at screen point X,Y answers to a
//                                 hit test (the part of a frame under the point)
//
// The program runs in the same wine prefix as the explorer, so both see the
// same desktop. Nodes and texts of another process are read through memory
// that this program places in that process, as the tree's messages carry
// pointers.

#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

std::string Quoted(const std::string& text)
{
    std::string result = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            result += "\\\"";
            break;
        case '\\':
            result += "\\\\";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\r':
            result += "\\r";
            break;
        case '\t':
            result += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                result += escape;
            } else {
                result += c;
            }
        }
    }
    return result + "\"";
}

std::string Rect(const RECT& rect)
{
    char text[80];
    std::snprintf(text, sizeof text, "[%ld, %ld, %ld, %ld]", rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top);
    return text;
}

std::string Handle(HWND window)
{
    return std::to_string(reinterpret_cast<UINT_PTR>(window));
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// The window's text; another process's controls answer WM_GETTEXT through the
// system, which carries the text across.
std::wstring TextOf(HWND window)
{
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const auto copied =
        SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied));
    return text;
}

std::string ClientRectOnScreen(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    return Rect(client);
}

// Memory in the window's own process, for messages that carry pointers.
class RemoteBuffer {
public:
    RemoteBuffer(HWND window, size_t size) : size_(size)
    {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (process_)
            address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!address_) {
            std::fprintf(stderr, "window_reader: no memory in the process of window %s\n", Handle(window).c_str());
            std::exit(2);
        }
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    ~RemoteBuffer()
    {
        VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        CloseHandle(process_);
    }

    LPARAM Address(size_t offset = 0) const { return reinterpret_cast<LPARAM>(static_cast<char*>(address_) + offset); }
    void Write(const void* data, size_t size, size_t offset = 0) const
    {
        WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, nullptr);
    }
    void Read(void* data, size_t size, size_t offset = 0) const
    {
        ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, nullptr);
    }
    size_t Size() const { return size_; }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
    size_t size_;
};

constexpr size_t NodeTextChars = 512;

std::string TreeNode(HWND tree, const RemoteBuffer& buffer, HTREEITEM node, int depth)
{
    TVITEMW item{};
    item.mask = TVIF_TEXT | TVIF_STATE | TVIF_CHILDREN;
    item.hItem = node;
    item.stateMask = TVIS_SELECTED | TVIS_EXPANDED;
    item.pszText = reinterpret_cast<wchar_t*>(buffer.Address(sizeof item));
    item.cchTextMax = NodeTextChars;
    buffer.Write(&item, sizeof item);
    SendMessageW(tree, TVM_GETITEMW, 0, buffer.Address());
    buffer.Read(&item, sizeof item);
    std::wstring text(NodeTextChars, L'\0');
    buffer.Read(text.data(), NodeTextChars * sizeof(wchar_t), sizeof item);
    text.resize(wcsnlen(text.c_str(), NodeTextChars));

    // The item's rect: the message takes the node in the rect's place. Only the
    // text part, where a click selects the node.
    RECT rect{};
    std::memcpy(&rect, &node, sizeof node);
    buffer.Write(&rect, sizeof rect);
    const bool visible = SendMessageW(tree, TVM_GETITEMRECT, TRUE, buffer.Address()) != 0;
    buffer.Read(&rect, sizeof rect);
    MapWindowPoints(tree, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);

    std::string json = "{\"text\": " + Quoted(Utf8(text)) + ", \"depth\": " + std::to_string(depth);
    json += ", \"selected\": " + std::string((item.state & TVIS_SELECTED) ? "true" : "false");
    json += ", \"expanded\": " + std::string((item.state & TVIS_EXPANDED) ? "true" : "false");
    json += ", \"children\": " + std::string(item.cChildren ? "true" : "false");
    // A node inside a collapsed parent has no place on the screen.
    json += ", \"rect\": " + (visible ? Rect(rect) : std::string("null")) + "}";
    return json;
}

void TreeNodes(HWND tree, const RemoteBuffer& buffer, HTREEITEM first, int depth, std::vector<std::string>& nodes)
{
    for (HTREEITEM node = first; node; node = TreeView_GetNextSibling(tree, node)) {
        nodes.push_back(TreeNode(tree, buffer, node, depth));
        TreeNodes(tree, buffer, TreeView_GetChild(tree, node), depth + 1, nodes);
    }
}

std::string TreeOf(HWND tree)
{
    const RemoteBuffer buffer(tree, sizeof(TVITEMW) + NodeTextChars * sizeof(wchar_t));
    std::vector<std::string> nodes;
    TreeNodes(tree, buffer, TreeView_GetRoot(tree), 0, nodes);
    std::string json = "[";
    for (size_t i = 0; i < nodes.size(); ++i)
        json += (i ? ", " : "") + nodes[i];
    return json + "]";
}

// The control's name as a screen reader gets it through the system's
// accessibility interface; null when the control offers no accessible object.
std::string AccessibleName(HWND control)
{
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible))) ||
        !accessible)
        return "null";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    accessible->get_accName(self, &name);
    const std::string json = Quoted(Utf8(name ? name : L""));
    SysFreeString(name);
    accessible->Release();
    return json;
}

std::string Control(HWND control, HWND focus)
{
    const std::wstring className = ClassOf(control);
    RECT rect{};
    GetWindowRect(control, &rect);
    char styles[64];
    std::snprintf(styles, sizeof styles, "\"style\": %lu, \"exstyle\": %lu",
                  static_cast<unsigned long>(GetWindowLongW(control, GWL_STYLE)),
                  static_cast<unsigned long>(GetWindowLongW(control, GWL_EXSTYLE)));
    std::string json = "{\"handle\": " + Handle(control) + ", \"class\": " + Quoted(Utf8(className));
    json += ", \"id\": " + std::to_string(GetDlgCtrlID(control));
    json += ", \"text\": " + Quoted(Utf8(TextOf(control)));
    json += ", \"name\": " + AccessibleName(control);
    json += ", \"rect\": " + Rect(rect) + ", \"client\": " + ClientRectOnScreen(control) + ", " + styles;
    json += ", \"visible\": " + std::string(IsWindowVisible(control) ? "true" : "false");
    json += ", \"enabled\": " + std::string(IsWindowEnabled(control) ? "true" : "false");
    json += ", \"focused\": " + std::string(control == focus ? "true" : "false");
    if (className == WC_TREEVIEWW)
        json += ", \"nodes\": " + TreeOf(control);
    // A message box keeps its icon control when it shows no icon, empty.
    if ((GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        json += ", \"icon\": " + std::string(SendMessageW(control, STM_GETICON, 0, 0) ? "true" : "false");
    return json + "}";
}

struct TopLevelWindows {
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM collected)
{
    if (IsWindowVisible(window))
        reinterpret_cast<TopLevelWindows*>(collected)->windows.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM collected)
{
    reinterpret_cast<std::vector<HWND>*>(collected)->push_back(window);
    return TRUE;
}

std::string TopLevel(HWND window, HWND foreground)
{
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);

    RECT frame{};
    GetWindowRect(window, &frame);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    char styles[64];
    std::snprintf(styles, sizeof styles, "\"style\": %lu, \"exstyle\": %lu",
                  static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
                  static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)));
    std::string json = "{\"handle\": " + Handle(window) + ", \"class\": " + Quoted(Utf8(ClassOf(window)));
    json += ", \"title\": " + Quoted(Utf8(TextOf(window)));
    json += ", \"process\": " + std::to_string(processId);
    json += ", \"rect\": " + Rect(frame) + ", \"client\": " + ClientRectOnScreen(window) + ", " + styles;
    json += ", \"owner\": " + Handle(GetWindow(window, GW_OWNER));
    json += ", \"enabled\": " + std::string(IsWindowEnabled(window) ? "true" : "false");
    json += ", \"foreground\": " + std::string(window == foreground ? "true" : "false");
    json += ", \"dpi\": " + std::to_string(GetDpiForWindow(window));
    json += ", \"controls\": [";
    std::vector<HWND> children;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
    for (size_t i = 0; i < children.size(); ++i)
        json += (i ? ", " : "") + Control(children[i], thread.hwndFocus);
    return json + "]}";
}

int Windows()
{
    TopLevelWindows collected;
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&collected));
    const HWND foreground = GetForegroundWindow();
    std::string json = "[";
    for (size_t i = 0; i < collected.windows.size(); ++i)
        json += std::string(i ? ",\n " : "") + TopLevel(collected.windows[i], foreground);
    json += "]\n";
    std::fputs(json.c_str(), stdout);
    return 0;
}

int HitTest(long x, long y)
{
    const POINT point{x, y};
    const HWND window = WindowFromPoint(point);
    const auto part = window ? SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) : HTNOWHERE;
    std::printf("{\"handle\": %s, \"part\": %ld}\n", Handle(window).c_str(), static_cast<long>(part));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Rects in the screen's own pixels, whatever density the desktop has.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (argc == 1)
        return Windows();
    if (argc == 4 && std::string(argv[1]) == "hit")
        return HitTest(std::strtol(argv[2], nullptr, 10), std::strtol(argv[3], nullptr, 10));
    std::fputs("usage: window_reader.exe [hit X Y]\n", stderr);
    return 2;
}

#pragma once

#include <string>
#include <string_view>

// The interface speaks UTF-8; the system's wide calls speak UTF-16.
std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

#include <windows.h>

// A window's text (a caption, an edit's content) in UTF-8.
std::string WindowText(HWND window);

#pragma once

#include "platform/windowstext/WideText.h"

#include <windows.h>

#include <string>

// A window's text (a caption, an edit's content) in UTF-8.
std::string WindowText(HWND window);

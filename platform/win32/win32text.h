#pragma once

#include "platform/win32/win32api.h"

#include <string>
#include <string_view>

// A window's text in UTF-8, as the controls read and set it.
std::string Utf8WindowText(HWND Window);
void SetUtf8WindowText(HWND Window, std::string_view Text);

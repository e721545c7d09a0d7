#pragma once

// The Windows headers as the win32 widget set includes them: the wide
// functions, no min and max macros, and no MessageBox macro, which would
// rename the widget set's own MessageBox.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#undef MessageBox

#pragma once

#include <string_view>

// Whether Windows reads the file name Name (the last part of a path) as a
// device: CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9 (and COM and LPT
// with a superscript 1, 2 or 3), CONIN$ and CONOUT$, in any case, also with
// spaces before an extension or the end and with any extension ("lpt1.png",
// "Nul .tar.gz", "con."). Such a name is no file, whatever the folder.
bool IsWindowsDeviceName(std::wstring_view Name);

#pragma once

#include <string_view>

// Standard error as a terminal that the progress bar draws on, one file for
// POSIX and one for Windows (whose console takes the bar's control
// sequences once asked to).

// Whether standard error is a terminal that can show the bar.
bool StandardErrorShowsBar();

// Its width in columns, read anew each time so that the bar follows a
// resize; 0 when it does not tell.
int TerminalColumns();

// Writes Text to standard error at once, past any buffer; safe in a signal
// handler.
void WriteToStandardError(std::string_view Text);

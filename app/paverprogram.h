#pragma once

// Creates the trace window (the main window) and the pavement window, in
// that order, and runs the event loop until the trace window closes.
int RunPaverProgram();

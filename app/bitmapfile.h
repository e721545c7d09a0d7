#pragma once

#include <string>

class TBitmap;

// Writes Bitmap to the file at Path (UTF-8), in the format its extension names (in any case),
// through the output file that never shows a partial image; a PNG of a
// bitmap whose every pixel is grey, as a pavement's are, stores grey, and is
// then the file that paver-render writes by default. Path names a
// regular file or none yet: a pipe would block the window until a reader
// came. Failures throw std::runtime_error with a message that names Path.
void SaveBitmap(const TBitmap &Bitmap, const std::string &Path);

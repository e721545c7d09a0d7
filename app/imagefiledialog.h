#pragma once

#include "platform/forms/savedialog.h"

#include <string>

// What a dialog that asks where to save an image asks, under Title: the
// types a saved file may have; a name typed without an extension gets
// ".png".
TSaveDialogOptions ImageFileDialogOptions(std::string Title);

#pragma once

#include "platform/forms/formdescription.h"

// The Export dialog's layout: the rows of its choices on the left, each
// with its label, the lit preview and its 2 x 2 choice on the right, why
// the choices cannot be exported below them, and Export and Cancel.
extern const TFormDescription ExportDialogDescription;

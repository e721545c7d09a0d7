#pragma once

#include "platform/forms/formdescription.h"

// The pavement window's layout: Button1 in its bottom-right corner, and the
// menu of Copy, Save As and Export.
extern const TFormDescription Form1Description;

#pragma once

#include "platform/forms/formdescription.h"

// The trace window's layout: four labels above the memo that collects the
// log lines.
extern const TFormDescription Trace_FormDescription;

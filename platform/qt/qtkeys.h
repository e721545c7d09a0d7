#pragma once

#include "platform/forms/formdescription.h"

#include <QKeySequence>

// A menu item's or a button's keys as Qt's: the platform's own for Copy
// and Save.
QKeySequence QtKeys(const TShortCut &ShortCut);

#pragma once

#include <string>

// Qt crashes while painting at a QT_SCALE_FACTOR of zero, below zero, not a
// number or in the hundreds. Such a factor, or text that is no number, is
// removed from the environment before Qt reads it; the returned warning says
// so (empty when the factor is unset or one a screen can use, 0.1 to 16).
std::string DropUnusableScaleFactor();

/*
 * Builds --version's two lines from the name, PAVER_VERSION and the arithmetic in use.
 */
#include "platform/runtime/programversion.h"

#include "platform/runtime/extended.h"

std::string ProgramVersionText(std::string_view ProgramName)
{
    return std::string(ProgramName) + " " PAVER_VERSION "\nextended arithmetic: " + ExtendedArithmeticName + "\n";
}

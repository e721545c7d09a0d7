/*
 * Answers --help and --version before any window needs a display: HelpOrVersionText looks through
 * the arguments for the first of the two and returns either the fixed help text or the program's
 * version text, or nothing, and then the windows open.
 */
#include "app/commandline.h"

#include "platform/runtime/programversion.h"

#include <algorithm>

namespace {

constexpr const char *HelpText =
    "Usage: paver [--help | --version]\n"
    "Shows a random pavement of 10 x 10 grey tiles in the window \"Form1\",\n"
    "whose button makes a new one, and logs each of its repaints in the window\n"
    "\"Trace\"; closing that window ends the program. The pavement's context\n"
    "menu copies it, saves it as a PNG, PPM or PGM file, or exports it with\n"
    "tiles of any size, in any colour, with its height and normal maps;\n"
    "paver-render renders pavements of any size from the command line.\n"
    "\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Any other argument is ignored. The windows need a desktop session: with no\n"
    "display to open, paver says so and exits with status 1.\n";

} // namespace

std::optional<std::string> HelpOrVersionText(const std::vector<std::string_view> &Arguments)
{
    // find_if takes the first match in argument order, so "--version --help" gives the version;
    // "--help=x" matches neither and is ignored.
    const auto Request = std::ranges::find_if(Arguments, [](std::string_view Argument) {
        return Argument == "--help" || Argument == "--version";
    });
    if (Request == Arguments.end())
        return std::nullopt;
    return *Request == "--help" ? std::string(HelpText) : ProgramVersionText("paver");
}

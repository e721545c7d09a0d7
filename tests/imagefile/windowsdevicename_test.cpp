// The names that Windows reads as devices, as Microsoft's "Naming Files,
// Paths, and Namespaces" lists them: the device names, also followed by an
// extension, and with the spaces and dots that Windows drops from a name's
// end.
#include "imagefile/windowsdevicename.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WindowsDeviceName, IsTheDeviceInAnyCaseWithAnyExtension)
{
    for (const std::wstring Name : {L"CON", L"prn", L"Aux", L"nul", L"COM1", L"com9", L"COM0", L"LPT1", L"lpt9", L"LPT\u00b9",
             L"COM\u00b3", L"CONIN$", L"conout$", L"LPT1.png", L"lpt1.PNG", L"NUL.tar.gz", L"nul .png", L"Con.", L"AUX...",
             L"COM1 ", L"PRN . png", L"LPT2:stream"})
        EXPECT_TRUE(IsWindowsDeviceName(Name)) << testing::PrintToString(Name);
}

TEST(WindowsDeviceName, IsNoDeviceWithAnythingElseBeforeTheExtension)
{
    for (const std::wstring Name : {L"CONS", L"con1.png", L"COM10", L"LPT", L"LPTX.png", L"COM\u00b4", L"ANUL.png", L" NUL",
             L"_nul.png", L"nul_.png", L".nul", L"png.nul", L"LPT1x.png", L"CONOUT", L"", L"NUL-LPT1.png"})
        EXPECT_FALSE(IsWindowsDeviceName(Name)) << testing::PrintToString(Name);
}

} // namespace

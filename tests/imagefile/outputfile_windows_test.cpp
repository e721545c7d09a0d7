// The output file's promises as Windows keeps them.
#include "imagefile/outputfile.h"

#include "platform/runtime/quotedtext.h"
#include "platform/runtime/windowstext.h"
#include "tests/imagefile/outputtext.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string Hello = "hello";

// Every byte as written, a line feed of the header too.
TEST(OutputFile, WritesInBinary)
{
    TTempDir Dir;
    TOutputFile Binary(Dir / "lines.ppm");
    WriteText(Binary, "P6\n\r\n\x1a");
    Binary.Commit();
    EXPECT_EQ(ReadWholeFile(Dir / "lines.ppm"), "P6\n\r\n\x1a");
}

// A hidden file stays hidden, and a plain one plain: the replacement has the
// attributes that describe the file. (Wine keeps no "not indexed"
// attribute, so only the hidden one is tested.)
TEST(OutputFile, GivesAReplacementTheAttributesOfTheOldFile)
{
    TTempDir Dir;
    const std::wstring Hidden = (Dir.Path() / "hidden.ppm").wstring(), Plain = (Dir.Path() / "plain.ppm").wstring();
    WriteWholeFile(Hidden, "old");
    WriteWholeFile(Plain, "old");
    SetFileAttributesW(Hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesW(Plain.c_str(), FILE_ATTRIBUTE_NORMAL);
    for (const std::wstring &Path : {Hidden, Plain}) {
        TOutputFile Output(Utf8Of(Path));
        WriteText(Output, Hello);
        Output.Commit();
        EXPECT_EQ(ReadWholeFile(Path), Hello);
    }
    EXPECT_EQ(GetFileAttributesW(Hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN, DWORD{FILE_ATTRIBUTE_HIDDEN});
    EXPECT_EQ(GetFileAttributesW(Plain.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// Written as it is, with no temporary file beside it: the null device.
TEST(OutputFile, WritesADeviceDirectly)
{
    TOutputFile Null("NUL");
    WriteText(Null, Hello);
    EXPECT_NO_THROW(Null.Commit());
    EXPECT_FALSE(Null.IsTerminal());
}

// A name in any script, given in UTF-8, is the file's name in UTF-16.
TEST(OutputFile, WritesANameInAnyLanguage)
{
    TTempDir Dir;
    const std::string Name = "\xce\xbc\xce\xbf\xcf\x83\xce\xb1\xcf\x8a\xce\xba\xcf\x8c-\xe7\x9f\xb3-\xf0\x9f\xa7\xb1.ppm"; // μωσαϊκό-石-🧱
    const std::wstring Path = Dir.Path().wstring() + L"\\" + WideOf(Name);
    TOutputFile Output(Utf8Of(Path));
    WriteText(Output, Hello);
    Output.Commit();
    EXPECT_EQ(ReadWholeFile(Path), Hello);
    EXPECT_EQ(std::filesystem::directory_iterator(Dir.Path())->path().filename().wstring(), WideOf(Name));
}

// A name of 253 UTF-16 units: the temporary name is cut to the 255 units
// that a name may have, and not between the halves of the character beyond
// the Basic Multilingual Plane that stands where it is cut. (Its UTF-8 is
// 255 bytes, what Linux takes under Wine.)
TEST(OutputFile, ShortensTheTemporaryNameOfALongName)
{
    TTempDir Dir;
    const std::wstring Name = std::wstring(246, L'a') + L"\U0001F9F1b.ppm"; // 🧱 at units 246 and 247
    const std::wstring Path = Dir.Path().wstring() + L"\\" + Name;
    TOutputFile Output(Utf8Of(Path));
    const std::wstring Temporary = std::filesystem::directory_iterator(Dir.Path())->path().filename().wstring();
    EXPECT_EQ(Temporary.size(), 254u) << Utf8Of(Temporary);
    EXPECT_TRUE(Temporary.starts_with(L"." + std::wstring(246, L'a') + L".")) << Utf8Of(Temporary);
    WriteText(Output, Hello);
    Output.Commit();
    EXPECT_EQ(ReadWholeFile(Path), Hello);
}

// Letters Greek letters, two UTF-8 bytes each, and ".png".
std::wstring GreekPngName(int Letters)
{
    std::wstring Name;
    for (int Letter = 0; Letter < Letters; ++Letter)
        Name += static_cast<wchar_t>(L'\u03b1' + Letter % 24);
    return Name + L".png";
}

// 124 Greek letters and ".png": 128 UTF-16 units, 252 bytes of UTF-8. The
// temporary name is cut to fit the 255 bytes that a Linux file system (Wine's)
// takes as well as the 255 units of NTFS, so that it fits where the name
// does.
TEST(OutputFile, MakesTheTemporaryFileOfANameNearTheLimitInBytes)
{
    TTempDir Dir;
    const std::wstring Name = GreekPngName(124);
    ASSERT_EQ(Utf8Of(Name).size(), 252u);
    const std::wstring Path = Dir.Path().wstring() + L"\\" + Name;
    TOutputFile Output(Utf8Of(Path));
    const std::string Temporary = Utf8Of(std::filesystem::directory_iterator(Dir.Path())->path().filename().wstring());
    EXPECT_LE(Temporary.size(), 255u) << Temporary;
    WriteText(Output, Hello);
    Output.Commit();
    EXPECT_EQ(ReadWholeFile(Path), Hello);
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{Utf8Of(Name)});
}

// Refused when opened, before anything is written, with nothing left: a
// name longer than the 255 units a name may have, as Linux refuses one
// longer than its 255 bytes, and a device name that no device answers to
// (no printer on LPT1 here), which could be no file either.
TEST(OutputFile, RefusesAnOverlongNameAndAMissingDeviceWhenOpened)
{
    TTempDir Dir;
    struct TCase {
        std::string Name;
        std::string Refusal;
    };
    for (const TCase &Case : {TCase{std::string(256, 'a'), "cannot create"}, TCase{"LPT1.png", "cannot open the device"},
             TCase{"lpt1 .PNG", "cannot open the device"}}) {
        const std::string Path = Dir / Case.Name;
        try {
            TOutputFile Output(Path);
            ADD_FAILURE() << "opened " << Case.Name;
        } catch (const std::runtime_error &Failure) {
            EXPECT_TRUE(std::string(Failure.what()).starts_with(Case.Refusal + " " + QuotedText(Path) + ": ")) << Failure.what();
        }
    }
    EXPECT_TRUE(Dir.Entries().empty()) << testing::PrintToString(Dir.Entries());
}

// 130 Greek letters and ".png": 134 UTF-16 units, which NTFS takes, and
// 264 bytes of UTF-8, which the Linux file system under Wine does not. Such
// a name is refused when opened, before anything is written, or it is put
// in place: never refused at the rename, after the whole render.
TEST(OutputFile, RefusesANameOverTheBytesOfTheFileSystemWhenOpenedOrPutsItInPlace)
{
    TTempDir Dir;
    const std::wstring Name = GreekPngName(130);
    ASSERT_EQ(Utf8Of(Name).size(), 264u);
    const std::string Path = Utf8Of(Dir.Path().wstring() + L"\\" + Name);
    std::unique_ptr<TOutputFile> Output;
    try {
        Output = std::make_unique<TOutputFile>(Path);
    } catch (const std::runtime_error &Failure) {
        EXPECT_TRUE(std::string(Failure.what()).starts_with("cannot create " + QuotedText(Path) + ": ")) << Failure.what();
        EXPECT_TRUE(Dir.Entries().empty()) << testing::PrintToString(Dir.Entries());
        return;
    }
    WriteText(*Output, Hello);
    Output->Commit();
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{Utf8Of(Name)});
}

} // namespace

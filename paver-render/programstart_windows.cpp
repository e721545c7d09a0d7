#include "paver-render/programstart.h"

#include "platform/runtime/windowstext.h"

#include <windows.h>

#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <iostream>
#include <streambuf>

namespace {

// A console shows the bytes of a narrow write in its own code page, which is
// rarely UTF-8: the messages, which quote names in any language, reach it
// as UTF-16 instead. A character split between two writes waits for its end.
class TConsoleBuffer final : public std::streambuf {
public:
    explicit TConsoleBuffer(HANDLE Console) : FConsole(Console) {}

protected:
    int_type overflow(int_type Character) override
    {
        if (!traits_type::eq_int_type(Character, traits_type::eof()))
            FPending.push_back(traits_type::to_char_type(Character));
        return traits_type::not_eof(Character);
    }

    std::streamsize xsputn(const char *Text, std::streamsize Count) override
    {
        FPending.append(Text, static_cast<std::size_t>(Count));
        return Count;
    }

    int sync() override
    {
        const std::size_t Whole = WholeCharacters();
        const std::wstring Text = WideOf(std::string_view(FPending).substr(0, Whole));
        DWORD Written = 0;
        const bool Shown = Text.empty() || WriteConsoleW(FConsole, Text.data(), static_cast<DWORD>(Text.size()), &Written, nullptr);
        FPending.erase(0, Whole);
        return Shown ? 0 : -1;
    }

private:
    // The length of FPending without a last character that is not complete.
    std::size_t WholeCharacters() const
    {
        const auto Byte = [this](std::size_t At) { return static_cast<unsigned char>(FPending[At]); };
        std::size_t Lead = FPending.size();
        while (Lead > 0 && FPending.size() - Lead < 4 && (Byte(Lead - 1) & 0xC0) == 0x80)
            --Lead;
        if (Lead == 0)
            return FPending.size();
        const unsigned char First = Byte(Lead - 1);
        const std::size_t Length = First >= 0xF0 ? 4 : First >= 0xE0 ? 3 : First >= 0xC0 ? 2 : 1;
        return FPending.size() - (Lead - 1) < Length ? Lead - 1 : FPending.size();
    }

    HANDLE FConsole;
    std::string FPending;
};

std::vector<std::string> WideArguments()
{
    int Count = 0;
    wchar_t **Words = CommandLineToArgvW(GetCommandLineW(), &Count);
    std::vector<std::string> Arguments;
    for (int Word = 1; Words && Word < Count; ++Word)
        Arguments.push_back(Utf8Of(Words[Word]));
    LocalFree(Words);
    return Arguments;
}

} // namespace

std::vector<std::string> StartProgram(int, char **)
{
    // An image on standard output must pass untouched, and the messages end
    // in a line feed as on every other system.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const HANDLE Error = GetStdHandle(STD_ERROR_HANDLE);
    if (DWORD Mode = 0; GetConsoleMode(Error, &Mode)) {
        static TConsoleBuffer Console(Error);
        std::cerr.rdbuf(&Console);
    }
    return WideArguments();
}

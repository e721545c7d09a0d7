#include "imagefile/windowsdevicename.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <string>

bool IsWindowsDeviceName(std::wstring_view Name)
{
    // Windows reads the name up to its first dot (or a colon, which names a
    // stream of it), without the spaces that end that part.
    std::wstring_view Base = Name.substr(0, Name.find_first_of(L".:"));
    while (!Base.empty() && Base.back() == L' ')
        Base.remove_suffix(1);
    auto Is = [Base](std::wstring_view Device) {
        return Base.size() == Device.size() &&
            std::equal(Base.begin(), Base.end(), Device.begin(), [](wchar_t Of, wchar_t Device) { return std::towupper(Of) == Device; });
    };
    for (const std::wstring_view Device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (Is(Device))
            return true;
    // A port: three letters and one digit, superscripts 1 to 3 among them.
    static constexpr std::wstring_view Digits = L"0123456789\u00b9\u00b2\u00b3";
    return Base.size() == 4 && (Is(std::wstring(L"COM") + Base[3]) || Is(std::wstring(L"LPT") + Base[3])) &&
        Digits.find(Base[3]) != std::wstring_view::npos;
}

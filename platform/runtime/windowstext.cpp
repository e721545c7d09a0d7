/*
 * Converts between UTF-8 and UTF-16 in two passes, first asking the API for the length and then
 * filling a string of that size, and turns Windows error codes into UTF-8 text.
 */
#include "platform/runtime/windowstext.h"

#include <windows.h>

#include <climits>

std::wstring WideOf(std::string_view Utf8)
{
    // Empty input gives an empty string, and so does input too long for the API's int count.
    if (Utf8.empty() || Utf8.size() > INT_MAX)
        return {};
    const int Size = static_cast<int>(Utf8.size());
    // The first call has no buffer and returns only the number of units needed; a failure returns
    // 0, which gives an empty string.
    std::wstring Wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), Size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), Size, Wide.data(), static_cast<int>(Wide.size()));
    return Wide;
}

std::string Utf8Of(std::wstring_view Wide)
{
    if (Wide.empty() || Wide.size() > INT_MAX)
        return {};
    const int Size = static_cast<int>(Wide.size());
    std::string Utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, Wide.data(), Size, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Wide.data(), Size, Utf8.data(), static_cast<int>(Utf8.size()), nullptr, nullptr);
    return Utf8;
}

std::string SystemMessage(unsigned long Error)
{
    wchar_t *Text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function allocates the text itself and writes its
    // address into Text, which LocalFree releases below.
    const DWORD Length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, Error, 0, reinterpret_cast<wchar_t *>(&Text), 0, nullptr);
    std::wstring Message(Text ? Text : L"", Length);
    LocalFree(Text);
    // A message that ends in ".\r\n" loses all three, and so does any run of spaces, dots and line
    // breaks at its end.
    while (!Message.empty() && (Message.back() == L'\n' || Message.back() == L'\r' || Message.back() == L' ' || Message.back() == L'.'))
        Message.pop_back();
    // With no text from the system, the number stands in its place, as in "error 5".
    return Message.empty() ? "error " + std::to_string(Error) : Utf8Of(Message);
}

#include "imagefile/destinationidentity.h"

#include "imagefile/windowsdevicename.h"
#include "platform/runtime/windowstext.h"

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The volume and file index of an open handle, if it has them (a file or a
// folder; not a console or a pipe).
bool IdentityOfHandle(HANDLE Handle, TDestinationIdentity &Identity)
{
    BY_HANDLE_FILE_INFORMATION Information{};
    if (Handle == INVALID_HANDLE_VALUE || Handle == nullptr || !GetFileInformationByHandle(Handle, &Information))
        return false;
    Identity = {TDestinationIdentity::Existing, Information.dwVolumeSerialNumber,
        std::uint64_t{Information.nFileIndexHigh} << 32 | Information.nFileIndexLow, {}};
    return true;
}

// Path as Windows reads it: made whole, with the dots and spaces at the end
// of its name dropped ("a.png." is "a.png").
std::wstring FullPath(const std::wstring &Path)
{
    std::vector<wchar_t> Full(MAX_PATH);
    for (;;) {
        const DWORD Length = GetFullPathNameW(Path.c_str(), static_cast<DWORD>(Full.size()), Full.data(), nullptr);
        if (Length == 0)
            return Path;
        if (Length < Full.size())
            return std::wstring(Full.data(), Length);
        Full.resize(Length);
    }
}

bool IsNullDevice(const std::wstring &Full)
{
    return CompareStringOrdinal(Full.c_str(), -1, L"\\\\.\\NUL", -1, TRUE) == CSTR_EQUAL;
}

// A name as Windows compares names in a folder: in any case.
std::string NameInAnyCase(const std::wstring &Name)
{
    std::wstring Upper = Name;
    if (!Upper.empty())
        CharUpperBuffW(Upper.data(), static_cast<DWORD>(Upper.size()));
    return Utf8Of(Upper);
}

bool IdentityOfPath(const std::wstring &Path, TDestinationIdentity &Identity)
{
    // No access asked, and every sharing allowed: a file held open by
    // another process still tells who it is. Folders need backup semantics.
    const HANDLE Handle = CreateFileW(Path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const bool Known = IdentityOfHandle(Handle, Identity);
    if (Handle != INVALID_HANDLE_VALUE)
        CloseHandle(Handle);
    return Known;
}

} // namespace

TDestinationIdentity DestinationIdentity(const std::string &Path)
{
    TDestinationIdentity Identity;
    if (Path == "-") {
        if (!IdentityOfHandle(GetStdHandle(STD_OUTPUT_HANDLE), Identity))
            Identity = {TDestinationIdentity::StandardOutput, 0, 0, {}};
        return Identity;
    }
    const std::wstring Full = FullPath(WideOf(Path));
    if (IsNullDevice(Full))
        return {TDestinationIdentity::Null, 0, 0, {}};
    if (IdentityOfPath(Full, Identity))
        return Identity;
    const std::filesystem::path Target(Full);
    if (!IdentityOfPath(Target.parent_path().wstring(), Identity))
        return {TDestinationIdentity::New, 0, 0, NameInAnyCase(Full)};
    return {TDestinationIdentity::New, Identity.Device, Identity.File, NameInAnyCase(Target.filename().wstring())};
}

bool IsDeviceOrPipe(const std::string &Path)
{
    const std::wstring Wide = WideOf(Path);
    return IsWindowsDeviceName(std::filesystem::path(Wide).filename().native()) || FullPath(Wide).starts_with(L"\\\\.\\");
}

#include "imagefile/outputfile.h"

#include "imagefile/interruptcleanup.h"
#include "imagefile/windowsdevicename.h"
#include "platform/runtime/windowstext.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <string>
#include <vector>

namespace {

// The attributes that describe a file rather than its state, which a
// replacement keeps. Read-only files are refused, and the others (a
// compressed or sparse file's) are the file system's business.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The longest name that NTFS, FAT and exFAT take, in UTF-16 units; and what
// a Linux or network file system under the name takes, in bytes of UTF-8
// (Wine's, a Samba share's).
constexpr std::size_t LongestName = 255;

// Whether names go to a file system that counts their bytes of UTF-8
// rather than their UTF-16 units: Linux's, under Wine, which a name of 255
// units may pass.
bool CountsBytesOfNames()
{
    static const bool UnderWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return UnderWine;
}

// The bytes of Unit's character in UTF-8, a surrogate pair's two halves
// counting two each.
std::size_t Utf8Bytes(wchar_t Unit)
{
    return Unit < 0x80 ? 1 : Unit < 0x800 ? 2 : IS_HIGH_SURROGATE(Unit) || IS_LOW_SURROGATE(Unit) ? 2 : 3;
}

// ".NAME.XXXXXX" beside Destination, with NAME cut short where the whole
// would be longer than a name may be in UTF-16 units or in bytes of UTF-8,
// so that it fits wherever the name fits; never between the two halves of
// a character beyond the Basic Multilingual Plane.
std::wstring TemporaryTemplate(const std::filesystem::path &Destination)
{
    constexpr std::wstring_view Dot = L".", Suffix = L".XXXXXX";
    const std::wstring Name = Destination.filename().wstring();
    const std::size_t Room = LongestName - Dot.size() - Suffix.size();
    std::size_t Kept = 0, Bytes = 0;
    while (Kept < Name.size() && Kept < Room && Bytes + Utf8Bytes(Name[Kept]) <= Room)
        Bytes += Utf8Bytes(Name[Kept++]);
    if (Kept < Name.size() && Kept > 0 && IS_HIGH_SURROGATE(Name[Kept - 1]))
        --Kept;
    return (Destination.parent_path() / std::wstring(Dot).append(Name, 0, Kept).append(Suffix)).wstring();
}

// The path of an open file with the links on the way resolved, so that the
// replacement goes where the link leads and the link stays; empty if the
// system cannot tell.
std::wstring FinalPath(HANDLE File)
{
    std::vector<wchar_t> Path(MAX_PATH);
    for (;;) {
        const DWORD Length = GetFinalPathNameByHandleW(File, Path.data(), static_cast<DWORD>(Path.size()), FILE_NAME_NORMALIZED);
        if (Length == 0)
            return {};
        if (Length < Path.size())
            return std::wstring(Path.data(), Length);
        Path.resize(Length);
    }
}

HANDLE OsHandle(std::FILE *Stream)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(Stream)));
}

} // namespace

struct TOutputFile::TReplaced {
    DWORD Attributes;
};

// Delegating to the default constructor makes the object whole before the
// body runs, so that the destructor removes what a failing body made.
TOutputFile::TOutputFile(const std::string &Path) : TOutputFile()
{
    FPath = Path;
    if (Path == "-") {
        OpenDescriptor(_fileno(stdout));
        return;
    }

    // Opened as it stands, without changing it: this tells a device or a pipe
    // from a file, follows links, and refuses what could not be written (a
    // read-only file, a folder, a file another process holds without
    // sharing its writing) as the rename would, but before the render.
    const std::wstring Wide = WideOf(Path);
    const std::filesystem::path Given(Wide);
    // Refused now rather than at the rename, after the whole render.
    if (Given.filename().native().size() > LongestName || (CountsBytesOfNames() && Utf8Of(Given.filename().native()).size() > LongestName)) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        Fail("cannot create");
    }
    const HANDLE Existing = CreateFileW(Wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Existing == INVALID_HANDLE_VALUE) {
        // A device that is not there (a printer port without a printer) can
        // be no file either.
        if (IsWindowsDeviceName(Given.filename().native()))
            Fail("cannot open the device");
        if (GetLastError() != ERROR_FILE_NOT_FOUND)
            Fail(GetLastError() == ERROR_PATH_NOT_FOUND ? "cannot create" : "cannot write");
        OpenTemporary(std::filesystem::path(Wide), nullptr);
        return;
    }
    if (GetFileType(Existing) != FILE_TYPE_DISK) {
        const int Descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(Existing), _O_WRONLY | _O_BINARY);
        if (Descriptor < 0) {
            CloseHandle(Existing);
            SetLastError(ERROR_TOO_MANY_OPEN_FILES);
            Fail("cannot open");
        }
        AttachStream(Descriptor, "cannot open");
        return;
    }
    BY_HANDLE_FILE_INFORMATION Information{};
    const bool Described = GetFileInformationByHandle(Existing, &Information);
    const std::wstring Final = FinalPath(Existing);
    CloseHandle(Existing);
    if (!Described)
        Fail("cannot write");
    // Windows refuses to write or replace a read-only file even for its
    // administrators; Wine, run as root, would not.
    if (Information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
        SetLastError(ERROR_ACCESS_DENIED);
        Fail("cannot write");
    }
    const std::wstring Destination = Final.empty() ? Wide : Final;
    // The rename needs the right to delete the old file, which any other
    // process that holds it open without sharing its deletion (nearly all
    // do) withholds.
    const HANDLE Deletable = CreateFileW(Destination.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Deletable == INVALID_HANDLE_VALUE)
        Fail("cannot replace");
    CloseHandle(Deletable);
    const TReplaced Replaced{Information.dwFileAttributes};
    OpenTemporary(std::filesystem::path(Destination), &Replaced);
}

TOutputFile::~TOutputFile()
{
    Discard();
}

void TOutputFile::OpenDescriptor(int Descriptor)
{
    // A copy, so that closing the stream leaves the descriptor to its owner;
    // in binary, or every line feed of the image would gain a carriage
    // return.
    if (Descriptor < 0 || _get_osfhandle(Descriptor) == -1) {
        SetLastError(ERROR_INVALID_HANDLE);
        Fail("cannot write");
    }
    const int Copy = _dup(Descriptor);
    if (Copy < 0) {
        SetLastError(ERROR_TOO_MANY_OPEN_FILES);
        Fail("cannot write");
    }
    _setmode(Copy, _O_BINARY);
    AttachStream(Copy, "cannot write");
}

void TOutputFile::AttachStream(int Descriptor, const char *What)
{
    FStream = _fdopen(Descriptor, "wb");
    if (FStream)
        return;
    _close(Descriptor);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    Fail(What);
}

void TOutputFile::OpenTemporary(const std::filesystem::path &Destination, const TReplaced *Replaced)
{
    std::string Template = Utf8Of(TemporaryTemplate(Destination));
    const auto [Descriptor, Guard] = CreateGuardedFile(Template);
    if (Descriptor < 0)
        Fail("cannot create");
    FGuard = Guard;
    FDestination = Utf8Of(Destination.wstring());
    FTemporaryPath = Template;
    AttachStream(Descriptor, "cannot create");
    if (Replaced && (Replaced->Attributes & KeptAttributes) != 0 &&
        !SetFileAttributesW(WideOf(FTemporaryPath).c_str(), Replaced->Attributes & KeptAttributes))
        Fail("cannot keep the attributes of");
}

bool TOutputFile::SyncToDisk() const
{
    return FlushFileBuffers(OsHandle(FStream));
}

// One rename that replaces the old file, which MoveFileExW is: the name
// shows the old file or the new one, never neither. ReplaceFileW would keep
// more of the old file (its security and its streams) but works in steps,
// and a failure between them, without a backup name, can leave the old file
// gone and the new one under its temporary name.
bool TOutputFile::RenameIntoPlace() const
{
    return MoveFileExW(WideOf(FTemporaryPath).c_str(), WideOf(FDestination).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// A file already gone (its folder removed) is not left behind.
bool TOutputFile::RemoveTemporary() const
{
    return DeleteFileW(WideOf(FTemporaryPath).c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND ||
        GetLastError() == ERROR_PATH_NOT_FOUND;
}

std::uint64_t TOutputFile::Position() const
{
    const __int64 Offset = _ftelli64(FStream);
    if (Offset < 0)
        Fail("cannot seek in");
    return static_cast<std::uint64_t>(Offset);
}

void TOutputFile::Seek(std::uint64_t Offset)
{
    if (_fseeki64(FStream, static_cast<__int64>(Offset), SEEK_SET) != 0)
        Fail("cannot seek in");
}

bool TOutputFile::IsTerminal() const
{
    DWORD Mode = 0;
    return FStream && GetConsoleMode(OsHandle(FStream), &Mode);
}

std::string TOutputFile::LastReason()
{
    return SystemMessage(GetLastError());
}

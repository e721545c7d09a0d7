#include "imagefile/outputfile.h"

#include "imagefile/interruptcleanup.h"
#include "platform/runtime/windowstext.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The attributes that describe a file rather than its state, which a
// replacement keeps. Read-only files are refused, and the others (a
// compressed or sparse file's) are the file system's business.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The longest name that NTFS, FAT and exFAT take, in UTF-16 units.
constexpr std::size_t LongestName = 255;

// ".NAME.XXXXXX" beside Destination, with NAME cut short where the whole
// would be longer than a name may be, but never between the two halves of
// a character beyond the Basic Multilingual Plane.
std::wstring TemporaryTemplate(const std::filesystem::path &Destination)
{
    constexpr std::wstring_view Dot = L".", Suffix = L".XXXXXX";
    std::wstring Name = Destination.filename().wstring();
    const std::size_t Room = LongestName - Dot.size() - Suffix.size();
    if (Name.size() > Room) {
        Name.resize(Room);
        if (IS_HIGH_SURROGATE(Name.back()))
            Name.pop_back();
    }
    return (Destination.parent_path() / std::wstring(Dot).append(Name).append(Suffix)).wstring();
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
    const HANDLE Existing = CreateFileW(Wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Existing == INVALID_HANDLE_VALUE) {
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
    if (FStream)
        std::fclose(FStream);
    if (!FTemporaryPath.empty()) {
        DeleteFileW(WideOf(FTemporaryPath).c_str());
        ReleaseGuardedFile(FGuard);
    }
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
void TOutputFile::Commit()
{
    if (FStream)
        Close();
    if (FTemporaryPath.empty())
        return;
    if (!MoveFileExW(WideOf(FTemporaryPath).c_str(), WideOf(FDestination).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        Fail("cannot rename into place");
    ReleaseGuardedFile(FGuard);
    FTemporaryPath.clear();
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

void TOutputFile::Fail(const char *What) const
{
    const DWORD Error = GetLastError();
    throw std::runtime_error(std::string(What) + " " + Named() + ": " + SystemMessage(Error));
}

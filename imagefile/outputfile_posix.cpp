#include "imagefile/outputfile.h"

#include "imagefile/interruptcleanup.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows in one path (MAXSYMLINKS).
constexpr int MaxLinksFollowed = 40;

// The umask as /proc tells it where it can: reading it with umask(2) means
// setting it for a moment, and a file that another thread (the window's)
// created meanwhile would miss it.
mode_t CurrentUmask()
{
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.starts_with("Umask:"))
            return static_cast<mode_t>(std::strtoul(Line.c_str() + 6, nullptr, 8));
    const mode_t Mask = umask(0);
    umask(Mask);
    return Mask;
}

// The permissions a file created with open(2) would get; mkstemp gives 0600.
mode_t NewFileMode()
{
    return 0666 & ~CurrentUmask();
}

std::optional<int> DescriptorNumber(std::string_view Text)
{
    int Number = 0;
    const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Number);
    if (Text.empty() || Result.ec != std::errc() || Result.ptr != Text.data() + Text.size())
        return std::nullopt;
    return Number;
}

// The descriptor that Path opens again, as Linux and the BSDs name them, if
// it names one: replacing what such a path leads to would destroy a file that
// this process holds open, perhaps for appending.
std::optional<int> NamedDescriptor(const std::filesystem::path &Path)
{
    std::error_code Error;
    const std::filesystem::path Absolute = std::filesystem::absolute(Path, Error);
    const std::string Normal = (Error ? Path : Absolute).lexically_normal().string();
    for (const auto &[Name, Descriptor] : {std::pair{"/dev/stdin", 0}, {"/dev/stdout", 1}, {"/dev/stderr", 2}})
        if (Normal == Name)
            return Descriptor;
    const std::string OwnFolder = "/proc/" + std::to_string(getpid()) + "/fd/";
    for (const std::string &Folder : {std::string("/dev/fd/"), std::string("/proc/self/fd/"), std::string("/proc/thread-self/fd/"), OwnFolder})
        if (Normal.starts_with(Folder))
            return DescriptorNumber(std::string_view(Normal).substr(Folder.size()));
    return std::nullopt;
}

// The longest names that Folder takes, or the usual 255 bytes when it
// cannot tell.
std::size_t LongestName(int Folder)
{
    const long Longest = fpathconf(Folder, _PC_NAME_MAX);
    return Longest > 0 ? static_cast<std::size_t>(Longest) : NAME_MAX;
}

// ".NAME.XXXXXX" for Name, with NAME cut short, between two characters of
// its UTF-8, where the whole would be longer than Longest.
std::string TemporaryTemplate(const std::string &Name, std::size_t Longest)
{
    constexpr std::string_view Dot = ".", Suffix = ".XXXXXX";
    std::size_t Kept = std::min(Name.size(), Longest - Dot.size() - Suffix.size());
    while (Kept < Name.size() && Kept > 0 && (static_cast<unsigned char>(Name[Kept]) & 0xC0) == 0x80)
        --Kept;
    return std::string(Dot).append(Name, 0, Kept).append(Suffix);
}

} // namespace

struct TOutputFile::TReplaced {
    struct stat Status;
};

// Delegating to the default constructor makes the object whole before the
// body runs, so that the destructor removes what a failing body made.
TOutputFile::TOutputFile(const std::string &Path) : TOutputFile()
{
    FPath = Path;
    if (Path == "-") {
        OpenDescriptor(STDOUT_FILENO);
        return;
    }

    // Links are followed one by one, so that one to /dev/stdout is seen, and
    // to their end, so that a link to a file yet to be made stays a link.
    std::filesystem::path Destination = Path;
    for (int Followed = 0;; ++Followed) {
        if (const std::optional<int> Descriptor = NamedDescriptor(Destination)) {
            OpenDescriptor(*Descriptor);
            return;
        }
        std::error_code Error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(Destination, Error)))
            break;
        if (Followed == MaxLinksFollowed) {
            errno = ELOOP;
            Fail("cannot create");
        }
        const std::filesystem::path Target = std::filesystem::read_symlink(Destination, Error);
        if (Error) {
            errno = Error.value();
            Fail("cannot create");
        }
        Destination = Target.is_absolute() ? Target : Destination.parent_path() / Target;
    }

    TReplaced Replaced{};
    const struct stat &Status = Replaced.Status;
    const bool Exists = stat(Destination.c_str(), &Replaced.Status) == 0;
    // A name that could never be made (too long, below a file or a folder that
    // may not be searched) is refused now rather than at the rename, after
    // the whole render.
    if (!Exists && errno != ENOENT)
        Fail("cannot create");
    if (Exists && S_ISDIR(Status.st_mode)) {
        errno = EISDIR;
        Fail("cannot write");
    }
    if (Exists && !S_ISREG(Status.st_mode)) {
        FStream = std::fopen(Destination.c_str(), "wb");
        if (!FStream)
            Fail("cannot open");
        return;
    }
    // A shell's ">" would be refused too.
    if (Exists && faccessat(AT_FDCWD, Destination.c_str(), W_OK, AT_EACCESS) != 0)
        Fail("cannot write");
    OpenTemporary(Destination, Exists ? &Replaced : nullptr);
}

TOutputFile::~TOutputFile()
{
    Discard();
    if (FFolder >= 0)
        close(FFolder);
}

void TOutputFile::OpenDescriptor(int Descriptor)
{
    // A copy, so that closing the stream leaves the descriptor to its owner.
    const int Flags = fcntl(Descriptor, F_GETFL);
    if (Flags < 0)
        Fail("cannot write");
    if ((Flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        Fail("cannot write");
    }
    const int Copy = fcntl(Descriptor, F_DUPFD_CLOEXEC, 0);
    if (Copy < 0)
        Fail("cannot write");
    AttachStream(Copy, "cannot write");
}

void TOutputFile::AttachStream(int Descriptor, const char *What)
{
    FStream = fdopen(Descriptor, "wb");
    if (FStream)
        return;
    const int Error = errno;
    close(Descriptor);
    errno = Error;
    Fail(What);
}

void TOutputFile::OpenTemporary(const std::filesystem::path &Destination, const TReplaced *Replaced)
{
#ifdef O_PATH
    constexpr int FolderAccess = O_PATH; // needs no right to read the folder
#else
    constexpr int FolderAccess = O_RDONLY;
#endif
    const std::filesystem::path Folder = Destination.parent_path();
    FFolder = open(Folder.empty() ? "." : Folder.c_str(), FolderAccess | O_DIRECTORY | O_CLOEXEC);
    if (FFolder < 0)
        Fail("cannot create");
    std::string Template = TemporaryTemplate(Destination.filename().string(), LongestName(FFolder));
    const auto [Descriptor, Guard] = CreateGuardedFile(FFolder, Template);
    if (Descriptor < 0)
        Fail("cannot create");
    FGuard = Guard;
    FDestination = Destination.string();
    FTemporaryPath = (Folder / Template).string();
    AttachStream(Descriptor, "cannot create");
    // The owner first: changing it clears the set-user-ID and set-group-ID bits.
    struct stat Made {};
    if (Replaced && fstat(Descriptor, &Made) == 0 &&
        (Made.st_uid != Replaced->Status.st_uid || Made.st_gid != Replaced->Status.st_gid) &&
        fchown(Descriptor, Replaced->Status.st_uid, Replaced->Status.st_gid) != 0)
        Fail("cannot keep the owner and group of");
    if (fchmod(Descriptor, Replaced ? Replaced->Status.st_mode & 07777 : NewFileMode()) != 0)
        Fail("cannot create");
}

bool TOutputFile::SyncToDisk() const
{
    return fsync(fileno(FStream)) == 0;
}

// Both names are in FFolder, wherever it is now.
bool TOutputFile::RenameIntoPlace() const
{
    return renameat(FFolder, std::filesystem::path(FTemporaryPath).filename().c_str(), FFolder,
               std::filesystem::path(FDestination).filename().c_str()) == 0;
}

// A file already gone (its folder removed) is not left behind.
bool TOutputFile::RemoveTemporary() const
{
    return unlinkat(FFolder, std::filesystem::path(FTemporaryPath).filename().c_str(), 0) == 0 || errno == ENOENT;
}

std::uint64_t TOutputFile::Position() const
{
    const off_t Offset = ftello(FStream);
    if (Offset < 0)
        Fail("cannot seek in");
    return static_cast<std::uint64_t>(Offset);
}

void TOutputFile::Seek(std::uint64_t Offset)
{
    if (fseeko(FStream, static_cast<off_t>(Offset), SEEK_SET) != 0)
        Fail("cannot seek in");
}

bool TOutputFile::IsTerminal() const
{
    return FStream && isatty(fileno(FStream)) == 1;
}

std::string TOutputFile::LastReason()
{
    return std::strerror(errno);
}

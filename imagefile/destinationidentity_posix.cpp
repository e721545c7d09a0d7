#include "imagefile/destinationidentity.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows in one path (MAXSYMLINKS).
constexpr int MaxLinksFollowed = 40;

TDestinationIdentity IdentityOf(const struct stat &Status)
{
    struct stat Null {};
    if (S_ISCHR(Status.st_mode) && stat("/dev/null", &Null) == 0 && S_ISCHR(Null.st_mode) && Null.st_rdev == Status.st_rdev)
        return {TDestinationIdentity::Null, 0, 0, {}};
    return {TDestinationIdentity::Existing, static_cast<std::uint64_t>(Status.st_dev), static_cast<std::uint64_t>(Status.st_ino), {}};
}

// Where the links from Path end, as TOutputFile follows them to make a
// file that does not exist yet.
std::filesystem::path LinksFollowed(std::filesystem::path Path)
{
    for (int Followed = 0; Followed < MaxLinksFollowed; ++Followed) {
        std::error_code Error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(Path, Error)))
            break;
        const std::filesystem::path Target = std::filesystem::read_symlink(Path, Error);
        if (Error)
            break;
        Path = Target.is_absolute() ? Target : Path.parent_path() / Target;
    }
    return Path;
}

} // namespace

TDestinationIdentity DestinationIdentity(const std::string &Path)
{
    struct stat Status {};
    if (Path == "-")
        return fstat(STDOUT_FILENO, &Status) == 0 ? IdentityOf(Status) : TDestinationIdentity{TDestinationIdentity::StandardOutput, 0, 0, {}};
    if (stat(Path.c_str(), &Status) == 0)
        return IdentityOf(Status);
    const std::filesystem::path Target = LinksFollowed(Path);
    const std::filesystem::path Folder = Target.parent_path().empty() ? "." : Target.parent_path();
    if (stat(Folder.c_str(), &Status) != 0) {
        // A folder that cannot be reached makes a file that cannot be made;
        // the name stands for it.
        std::error_code Error;
        const std::filesystem::path Absolute = std::filesystem::absolute(Target, Error);
        return {TDestinationIdentity::New, 0, 0, (Error ? Target : Absolute).lexically_normal().string()};
    }
    return {TDestinationIdentity::New, static_cast<std::uint64_t>(Status.st_dev), static_cast<std::uint64_t>(Status.st_ino),
        Target.filename().string()};
}

bool IsDeviceOrPipe(const std::string &Path)
{
    struct stat Status {};
    return stat(Path.c_str(), &Status) == 0 &&
        (S_ISCHR(Status.st_mode) || S_ISBLK(Status.st_mode) || S_ISFIFO(Status.st_mode) || S_ISSOCK(Status.st_mode));
}

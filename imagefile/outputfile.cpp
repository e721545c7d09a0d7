#include "imagefile/outputfile.h"

#include "imagefile/interruptcleanup.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The permissions a file created with open(2) would get; mkstemp gives 0600.
mode_t NewFileMode()
{
    const mode_t Mask = umask(0);
    umask(Mask);
    return 0666 & ~Mask;
}

} // namespace

// Delegating to the default constructor makes the object whole before the
// body runs, so that the destructor removes what a failing body made.
TOutputFile::TOutputFile(const std::string &Path) : TOutputFile()
{
    FPath = Path;
    if (Path == "-") {
        FStream = stdout;
        return;
    }
    struct stat Status {};
    const bool Exists = stat(Path.c_str(), &Status) == 0;
    if (Exists && S_ISDIR(Status.st_mode)) {
        errno = EISDIR;
        Fail("cannot write");
    }
    if (Exists && !S_ISREG(Status.st_mode)) {
        FStream = std::fopen(Path.c_str(), "wb");
        if (!FStream)
            Fail("cannot open");
        return;
    }

    // Through a symbolic link the new file replaces the link's target, and
    // the link stays.
    const std::filesystem::path Destination = Exists ? std::filesystem::canonical(Path) : std::filesystem::path(Path);
    const std::string HiddenName = std::string(".").append(Destination.filename().string()).append(".XXXXXX");
    std::string Template = (Destination.parent_path() / HiddenName).string();
    const int Descriptor = CreateGuardedFile(Template);
    if (Descriptor < 0)
        Fail("cannot create");
    FDestination = Destination.string();
    FTemporaryPath = Template;
    FStream = fdopen(Descriptor, "wb");
    if (!FStream) {
        const int Error = errno;
        close(Descriptor);
        errno = Error;
        Fail("cannot create");
    }
    if (fchmod(Descriptor, NewFileMode()) != 0)
        Fail("cannot create");
}

TOutputFile::~TOutputFile()
{
    if (FStream && FStream != stdout)
        std::fclose(FStream);
    if (!FTemporaryPath.empty()) {
        unlink(FTemporaryPath.c_str());
        ReleaseGuardedFile();
    }
}

void TOutputFile::Write(std::span<const std::uint8_t> Bytes)
{
    if (std::fwrite(Bytes.data(), 1, Bytes.size(), FStream) != Bytes.size())
        Fail("cannot write");
}

void TOutputFile::Commit()
{
    if (std::fflush(FStream) != 0)
        Fail("cannot write");
    if (FStream == stdout)
        return;
    // The data reaches the disk before the name does, so that a crash leaves
    // the old file or the whole new one.
    if (!FTemporaryPath.empty() && fsync(fileno(FStream)) != 0)
        Fail("cannot write");
    const int Closed = std::fclose(FStream);
    FStream = nullptr;
    if (Closed != 0)
        Fail("cannot write");
    if (FTemporaryPath.empty())
        return;
    if (std::rename(FTemporaryPath.c_str(), FDestination.c_str()) != 0)
        Fail("cannot rename into place");
    ReleaseGuardedFile();
    FTemporaryPath.clear();
}

void TOutputFile::Fail(const char *What) const
{
    const int Error = errno;
    throw std::runtime_error(std::string(What) + " '" + FPath + "': " + std::strerror(Error));
}

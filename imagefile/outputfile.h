#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

struct stat;

// The destination of an image, which never shows a partial file: a new or
// existing regular file is written under a temporary name in the same folder
// and renamed into place by Commit, with the permission bits, owner and group
// of the file it replaces; anything else that exists already (a device, a
// pipe) is written directly, and standard output ("-") or a path that names
// an open descriptor ("/dev/stdout", "/dev/fd/N", "/proc/self/fd/N") is
// written through that descriptor. A symbolic link is followed, to a target
// that exists or not, and stays. A file that the user may not write, or
// whose owner and group the replacement could not keep, is refused. Failures
// throw std::runtime_error with a message that names the destination as
// Named does.
// Nothing here changes the process's signal handling beyond what
// CreateGuardedFile installs.
class TOutputFile {
public:
    explicit TOutputFile(const std::string &Path);
    TOutputFile(const TOutputFile &) = delete;
    TOutputFile &operator=(const TOutputFile &) = delete;
    // Without a Commit, removes the temporary file.
    ~TOutputFile();

    void Write(std::span<const std::uint8_t> Bytes);
    // Writes out the buffered bytes, to the disk for a file to be renamed,
    // and closes the file: every failure of writing shows here, and Commit
    // then only renames.
    void Close();
    // Closes the file, if Close has not, and puts it in place. After a
    // failure of Write, Close or Commit the file is only to be destroyed.
    void Commit();

    // Whether the bytes go to a terminal.
    bool IsTerminal() const;

    // The destination as messages name it: the path as given, quoted, or
    // "standard output" for "-".
    std::string Named() const;

private:
    TOutputFile() = default;
    void OpenDescriptor(int Descriptor);
    void OpenTemporary(const std::filesystem::path &Destination, const struct stat *Replaced);
    // Writes through Descriptor, which is closed if no stream can take it.
    void AttachStream(int Descriptor, const char *What);
    [[noreturn]] void Fail(const char *What) const;

    std::string FPath; // as given, for messages
    std::string FDestination;
    std::string FTemporaryPath; // empty when written directly
    int FGuard = -1;            // the temporary file's, against signals
    std::FILE *FStream = nullptr;
};

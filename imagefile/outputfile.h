#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

// The destination of an image, which never shows a partial file: a new or
// existing regular file is written under a temporary name in the same folder
// and renamed into place by Commit; anything else that exists already (a
// device, a pipe) is written directly, and standard output ("-") is written
// through its descriptor, in binary. Paths are UTF-8. Failures throw
// std::runtime_error with a message that names the destination as Named
// does, and the system's reason.
// - POSIX (outputfile_posix.cpp): the replacement keeps the permission bits,
//   owner and group of the file it replaces; a path that names an open
//   descriptor ("/dev/stdout", "/dev/fd/N", "/proc/self/fd/N") is written
//   through that descriptor. A symbolic link is followed, to a target that
//   exists or not, and stays. A file that the user may not write, or whose
//   owner and group the replacement could not keep, is refused. The
//   temporary file is made, renamed and removed through a descriptor of its
//   folder, so that a folder moved meanwhile keeps it: the rename puts it in
//   place there.
// - Windows (outputfile_windows.cpp): the replacement keeps the attributes
//   of the file it replaces (hidden, archive, not indexed) and is put in
//   place by one rename that replaces it (MoveFileExW). A link to an
//   existing file is followed. A read-only file, one that may not be written
//   and one that another process holds open so that it cannot be replaced
//   are refused.
// Nothing here changes the process's signal or console handling beyond what
// CreateGuardedFile installs (the handlers, and on POSIX an alternate stack
// for the thread that makes the file).
class TOutputFile {
public:
    explicit TOutputFile(const std::string &Path);
    // A file of bytes that another will hold (the images of a .glb): a
    // temporary file beside Beside, named after it, to be read back through
    // TemporaryPath and removed with the object, never committed. Messages
    // name Beside, the file whose disk it fills.
    static std::unique_ptr<TOutputFile> Scratch(const std::string &Beside);
    TOutputFile(const TOutputFile &) = delete;
    TOutputFile &operator=(const TOutputFile &) = delete;
    // Without a Commit, removes the temporary file.
    ~TOutputFile();

    void Write(std::span<const std::uint8_t> Bytes);

    // Whether the file can be written out of order, as a format that writes
    // an index of its data after the data needs: a temporary file can; a
    // pipe, a device and standard output cannot.
    bool CanSeek() const;
    // The offset of the next byte written, and a move to another; only where
    // CanSeek.
    std::uint64_t Position() const;
    void Seek(std::uint64_t Offset);

    // The temporary file that holds what was written, for reading it again
    // once Close has written it out; empty where the file is written
    // directly, and once committed.
    const std::string &TemporaryPath() const { return FTemporaryPath; }
    // Writes out the buffered bytes, to the disk for a file to be renamed,
    // and closes the file: every failure of writing shows here, and Commit
    // then only renames. A closed file stays closed, so that the files of a
    // group can be closed early, to be read again.
    void Close();
    // Closes the file, if Close has not, and puts it in place. After a
    // failure of Write, Close or Commit the file is only to be destroyed. A
    // failed rename removes the temporary file, and the message names it
    // where it cannot be removed (its folder made read-only).
    void Commit();
    // Removes the temporary file, if there is one, now rather than at
    // destruction. Returns what a message should say of one that could not
    // be removed ("cannot remove the temporary file 'PATH': REASON"), or an
    // empty string.
    std::string Discard();

    // Whether the bytes go to a terminal.
    bool IsTerminal() const;

    // The destination as messages name it: the path as given, quoted, or
    // "standard output" for "-".
    std::string Named() const;

private:
    // What the replacement keeps of the file it replaces, as the system
    // describes it.
    struct TReplaced;

    TOutputFile() = default;
    void OpenDescriptor(int Descriptor);
    void OpenTemporary(const std::filesystem::path &Destination, const TReplaced *Replaced);
    // Writes the file's bytes from the system's cache to the disk.
    bool SyncToDisk() const;
    // Writes through Descriptor, which is closed if no stream can take it.
    void AttachStream(int Descriptor, const char *What);
    // The system's calls that Commit and Discard make on the temporary file.
    bool RenameIntoPlace() const;
    bool RemoveTemporary() const;
    // The reason the system gives for the last call that failed.
    static std::string LastReason();
    // "WHAT 'PATH': REASON", the reason being the last call's.
    std::string Failure(const char *What) const;
    [[noreturn]] void Fail(const char *What) const;

    std::string FPath; // as given, for messages
    std::string FDestination;
    std::string FTemporaryPath; // empty when written directly
    int FGuard = -1;            // the temporary file's, against signals
#ifndef _WIN32
    int FFolder = -1; // the temporary file's folder
#endif
    std::FILE *FStream = nullptr;
};

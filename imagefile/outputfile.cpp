#include "imagefile/outputfile.h"

#include "imagefile/interruptcleanup.h"
#include "platform/runtime/quotedtext.h"
#include "platform/runtime/utf8path.h"

#include <stdexcept>

// The parts that every system shares; the rest is in outputfile_posix.cpp
// and outputfile_windows.cpp.

std::unique_ptr<TOutputFile> TOutputFile::Scratch(const std::string &Beside)
{
    std::unique_ptr<TOutputFile> File(new TOutputFile());
    File->FPath = Beside;
    File->OpenTemporary(Utf8Path(Beside), nullptr);
    return File;
}

void TOutputFile::Write(std::span<const std::uint8_t> Bytes)
{
    if (std::fwrite(Bytes.data(), 1, Bytes.size(), FStream) != Bytes.size())
        Fail("cannot write");
}

bool TOutputFile::CanSeek() const
{
    return !FTemporaryPath.empty();
}

void TOutputFile::Close()
{
    if (!FStream)
        return;
    if (std::fflush(FStream) != 0)
        Fail("cannot write");
    // The data reaches the disk before the name does, so that a crash leaves
    // the old file or the whole new one.
    if (!FTemporaryPath.empty() && !SyncToDisk())
        Fail("cannot write");
    const int Closed = std::fclose(FStream);
    FStream = nullptr;
    if (Closed != 0)
        Fail("cannot write");
}

std::string TOutputFile::Named() const
{
    // "-" names no file.
    return FPath == "-" ? "standard output" : QuotedText(FPath);
}

void TOutputFile::Commit()
{
    if (FStream)
        Close();
    if (FTemporaryPath.empty())
        return;
    if (!RenameIntoPlace()) {
        std::string Message = Failure("cannot rename into place");
        if (const std::string Left = Discard(); !Left.empty())
            Message.append("; ").append(Left);
        throw std::runtime_error(Message);
    }
    ReleaseGuardedFile(FGuard);
    FTemporaryPath.clear();
}

std::string TOutputFile::Discard()
{
    if (FStream)
        std::fclose(FStream);
    FStream = nullptr;
    if (FTemporaryPath.empty())
        return "";
    std::string Left;
    if (!RemoveTemporary())
        Left = "cannot remove the temporary file " + QuotedText(FTemporaryPath) + ": " + LastReason();
    ReleaseGuardedFile(FGuard);
    FTemporaryPath.clear();
    return Left;
}

std::string TOutputFile::Failure(const char *What) const
{
    // Read first, before anything else can change it.
    const std::string Reason = LastReason();
    return std::string(What) + " " + Named() + ": " + Reason;
}

void TOutputFile::Fail(const char *What) const
{
    throw std::runtime_error(Failure(What));
}

#include "imagefile/outputfile.h"

#include "platform/runtime/quotedtext.h"

// The parts that every system shares; the rest is in outputfile_posix.cpp
// and outputfile_windows.cpp.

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

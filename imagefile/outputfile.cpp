#include "imagefile/outputfile.h"

#include "platform/runtime/quotedtext.h"

// The parts that every system shares; the rest is in outputfile_posix.cpp
// and outputfile_windows.cpp.

void TOutputFile::Write(std::span<const std::uint8_t> Bytes)
{
    if (std::fwrite(Bytes.data(), 1, Bytes.size(), FStream) != Bytes.size())
        Fail("cannot write");
}

std::string TOutputFile::Named() const
{
    // "-" names no file.
    return FPath == "-" ? "standard output" : QuotedText(FPath);
}

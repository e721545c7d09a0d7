// An OpenEXR file whose writing fails midway, on a file size limit as on a
// full disk.
#include "imagefile/imageencoder.h"

#include "imagefile/outputfile.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>
#include <stdexcept>
#include <sys/resource.h>

namespace {

// Lowers the file size limit for the test, with SIGXFSZ ignored so that a
// write past it fails with EFBIG rather than ending the process.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit Limit{Bytes, FOld.rlim_max};
        setrlimit(RLIMIT_FSIZE, &Limit);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int);
};

TEST(ExrEncoder, FailsWithTheOutputsReasonAndLeavesNoFileWhenAWriteFails)
{
    TTempDir Dir;
    constexpr int Width = 256, Height = 256;
    // Random bits, which do not compress below the limit.
    std::mt19937 Random(99);
    std::vector<std::uint32_t> Bits(Width * Height);
    for (std::uint32_t &Word : Bits)
        Word = static_cast<std::uint32_t>(Random()) & 0x3fffffff;
    std::string Message;
    {
        const TFileSizeLimit Limit(64 * 1024);
        try {
            TOutputFile Output(Dir / "h.exr");
            const auto Encoder = StartImage(TImageFormat::Exr, Output, Width, Height, {TImageColor::Float32});
            Encoder->WriteRows({reinterpret_cast<const std::uint8_t *>(Bits.data()), Bits.size() * sizeof(std::uint32_t)});
            Encoder->Finish();
            Output.Commit();
        } catch (const std::runtime_error &Error) {
            Message = Error.what();
        }
    }
    EXPECT_NE(Message.find("h.exr"), std::string::npos) << Message;
    EXPECT_NE(Message.find(std::strerror(EFBIG)), std::string::npos) << Message;
    EXPECT_TRUE(Dir.Entries().empty());
}

} // namespace

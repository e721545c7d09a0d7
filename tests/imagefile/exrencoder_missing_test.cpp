// A build without OpenEXR refuses .exr files, saying why.
#include "imagefile/imageencoder.h"

#include "imagefile/outputfile.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ExrEncoder, IsRefusedByABuildWithoutOpenExrNamingTheLack)
{
    // MissingEncoder names what the build lacks for a format, and gives empty text for a format
    // that is built in.
    EXPECT_NE(MissingEncoder(TImageFormat::Exr).find("OpenEXR"), std::string::npos);
    EXPECT_EQ(MissingEncoder(TImageFormat::Png), "");
    TTempDir Dir;
    TOutputFile Output(Dir / "h.exr");
    try {
        // Starting the file must throw at once, naming OpenEXR, rather than write anything.
        StartImage(TImageFormat::Exr, Output, 4, 4, {TImageColor::Float32});
        FAIL() << "an OpenEXR file was started";
    } catch (const std::runtime_error &Error) {
        EXPECT_NE(std::string(Error.what()).find("OpenEXR"), std::string::npos) << Error.what();
    }
}

} // namespace

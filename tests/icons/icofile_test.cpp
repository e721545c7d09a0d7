#include "icons/icofile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// The layout Microsoft documents for ICO files: ICONDIR (reserved 0, type 1,
// count), then an ICONDIRENTRY of 16 bytes for each image (width, height, 0
// for 256; colours 0; reserved 0; planes; bits a pixel; bytes; offset),
// little-endian, then the images.
TEST(IcoFile, DirectoryNamesEachPngWhereItLies)
{
    const std::vector<std::uint8_t> Small{1, 2, 3}, Large{4, 5, 6, 7, 8};
    const std::vector<std::uint8_t> Expected{
        0, 0, 1, 0, 2, 0, //
        16, 16, 0, 0, 1, 0, 32, 0, 3, 0, 0, 0, 38, 0, 0, 0, //
        0, 0, 0, 0, 1, 0, 32, 0, 5, 0, 0, 0, 41, 0, 0, 0, //
        1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(IcoFile({{16, Small}, {256, Large}}), Expected);
}

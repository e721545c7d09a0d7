#include "render/normalmapwriter.h"
#include "shading/materialshader.h"
#include "tests/support/heightband.h"
#include "tests/support/rowskept.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The renderer's own normal map of a slope that rises down the image, so
// faces up it: a light at the image's top lights it, one at its bottom does
// not. A shader that read green the other way round would swap the two.
TEST(RendererNormals, AreLitFromTheSideTheyFace)
{
    constexpr int Width = 3, Height = 5;
    std::vector<double> Heights;
    for (int Y = 0; Y < Height; ++Y)
        Heights.insert(Heights.end(), Width, 0.15 * Y);
    const auto Exact = [&Heights](std::int64_t X, std::int64_t Y) { return Heights[static_cast<std::size_t>(Y * Width + X)]; };
    TRowsKept Normals;
    TThreadPool Pool(1);
    TNormalMapWriter Writer(Normals, Width, Height, 30, {TNormalConvention::OpenGl, 2},
        std::vector<double>(Heights.end() - Width, Heights.end()), Exact, Height, Pool);
    Writer.WriteRows(HeightBand(Heights, 0, Width));
    Writer.Finish();
    ASSERT_EQ(Normals.Bytes.size(), std::size_t{Width * Height * 3});

    const std::vector<std::uint8_t> Albedo(Normals.Bytes.size(), 128), Roughness(Width * Height, 255), Occlusion(Width * Height, 255);
    const TMaterialMaps Maps{Width, Height, Albedo, Normals.Bytes, Roughness, Occlusion};
    const auto Lit = [&Maps](TLightDirection Light) {
        std::vector<std::uint32_t> Pixels(Width * Height);
        TMaterialShader(Light).Shade(Maps, TPreviewTiling::Once, Pixels);
        // The middle of the slope, away from the rows that wrap.
        return Pixels[2 * Width + 1] & 0xFF;
    };
    EXPECT_GT(Lit({90, 20}), Lit({-90, 20}) + 20);
}

} // namespace

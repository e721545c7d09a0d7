#pragma once

#include "imagefile/imageencoder.h"
#include "render/exactheight.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Which way a normal map's green points: up the image (OpenGL) or down it
// (DirectX).
enum class TNormalConvention { OpenGl, DirectX };

struct TNormalSettings {
    TNormalConvention Convention = TNormalConvention::OpenGl;
    // The depth of the groove and the joints, in units of the 30-pixel tile.
    double Relief = 2;

    friend bool operator==(const TNormalSettings &, const TNormalSettings &) = default;
};

// The normal of each pixel from the heights around it, as 8-bit R, G, B:
// with the image wrapping at its edges, so that the map tiles as the
// pavement does, gx = (h(x+1, y) - h(x-1, y)) k and gy = (h(x, y+1) -
// h(x, y-1)) k with k = Relief TileSize / 60; n = (-gx, gy, 1) / sqrt(gx^2 +
// gy^2 + 1) for OpenGL, (-gx, -gy, 1) / ... for DirectX; each channel
// (n + 1) 127.5 rounded to nearest, ties to even; in double, in that order.
//
// The heights it is handed are within TTileEngine::HeightError of the exact
// ones; a channel that close to a tie that they could round it either way is
// made from the exact heights instead, so every byte is that of the exact
// heights. Holds four rows of heights: the last row of the image, the first,
// and the two before the one coming in.
class TNormalMapWriter {
public:
    // LastRow: the heights of the image's last row, for its first.
    TNormalMapWriter(TImageEncoder &Encoder, std::int64_t Width, std::int64_t Height, int TileSize, TNormalSettings Settings,
        std::vector<double> LastRow, TExactHeight Exact);

    // Rows of heights, Width each, top to bottom from image row FirstRow.
    void WriteRows(std::span<const double> Heights, std::int64_t FirstRow);

    // Writes the last row, which needs the first.
    void Finish();

    static std::uint64_t MemoryBytes(std::int64_t Width);

private:
    void TakeRow(std::span<const double> Row);
    void WriteNormals(std::int64_t Y, std::span<const double> Above, std::span<const double> Row, std::span<const double> Below);
    std::array<std::uint8_t, 3> ExactNormal(std::int64_t X, std::int64_t Y) const;
    std::array<std::uint8_t, 3> Normal(double Left, double Right, double Above, double Below, double Tolerance, bool &NearTie) const;

    TImageEncoder &FEncoder;
    std::int64_t FWidth, FHeight;
    TNormalSettings FSettings;
    double FScale;     // k
    double FTolerance; // how far a channel may be from the exact one's
    TExactHeight FExact;
    std::vector<double> FLastRow, FFirstRow, FAbove, FCurrent;
    std::int64_t FRowsTaken = 0;
    std::vector<std::uint8_t> FPixels;
};

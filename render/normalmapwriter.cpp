#include "render/normalmapwriter.h"

#include "render/roundedsample.h"
#include "tiles/tileengine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

TNormalMapWriter::TNormalMapWriter(TImageEncoder &Encoder, std::int64_t Width, std::int64_t Height, int TileSize, TNormalSettings Settings,
    std::vector<double> LastRow, TExactHeight Exact)
    : FEncoder(Encoder), FWidth(Width), FHeight(Height), FSettings(Settings), FScale(Settings.Relief * TileSize / 60),
      // Each gradient is within twice the heights' error times k (and its
      // own rounding) of the exact one's; a unit normal's components move by
      // no more than the gradients do.
      FTolerance(RoundedSampleTolerance(127.5 * 2 * (2 * TTileEngine::HeightError * FScale * 1.001 + FScale * 1e-15))),
      FExact(std::move(Exact)), FLastRow(std::move(LastRow)), FPixels(static_cast<std::size_t>(Width) * 3)
{
}

std::uint64_t TNormalMapWriter::MemoryBytes(std::int64_t Width)
{
    return static_cast<std::uint64_t>(Width) * (4 * sizeof(double) + 3);
}

void TNormalMapWriter::WriteRows(std::span<const double> Heights, std::int64_t FirstRow)
{
    const auto Width = static_cast<std::size_t>(FWidth);
    for (std::size_t Row = 0; Row * Width < Heights.size(); ++Row) {
        // Rows come in order, each once.
        if (FirstRow + static_cast<std::int64_t>(Row) != FRowsTaken)
            throw std::logic_error("normal map rows out of order");
        TakeRow(Heights.subspan(Row * Width, Width));
    }
}

void TNormalMapWriter::TakeRow(std::span<const double> Row)
{
    if (FRowsTaken == 0) {
        FFirstRow.assign(Row.begin(), Row.end());
        FAbove = FLastRow;
    } else {
        WriteNormals(FRowsTaken - 1, FAbove, FCurrent, Row);
        std::swap(FAbove, FCurrent);
    }
    FCurrent.assign(Row.begin(), Row.end());
    ++FRowsTaken;
}

void TNormalMapWriter::Finish()
{
    WriteNormals(FHeight - 1, FAbove, FCurrent, FFirstRow);
}

void TNormalMapWriter::WriteNormals(std::int64_t Y, std::span<const double> Above, std::span<const double> Row, std::span<const double> Below)
{
    for (std::int64_t X = 0; X < FWidth; ++X) {
        const auto Left = static_cast<std::size_t>(X == 0 ? FWidth - 1 : X - 1);
        const auto Right = static_cast<std::size_t>(X + 1 == FWidth ? 0 : X + 1);
        const auto At = static_cast<std::size_t>(X);
        bool NearTie = false;
        std::array<std::uint8_t, 3> Normal = this->Normal(Row[Left], Row[Right], Above[At], Below[At], FTolerance, NearTie);
        // Heights of 0 and 1 are exact (the band, the clamp), and so is a
        // normal made of them alone, as on the flat parts of a tile.
        const auto Exact = [](double Height) { return Height == 0 || Height == 1; };
        if (NearTie && !(Exact(Row[Left]) && Exact(Row[Right]) && Exact(Above[At]) && Exact(Below[At])))
            Normal = ExactNormal(X, Y);
        std::copy(Normal.begin(), Normal.end(), FPixels.begin() + static_cast<std::ptrdiff_t>(At * 3));
    }
    FEncoder.WriteRows(FPixels);
}

std::array<std::uint8_t, 3> TNormalMapWriter::ExactNormal(std::int64_t X, std::int64_t Y) const
{
    const std::int64_t Left = X == 0 ? FWidth - 1 : X - 1, Right = X + 1 == FWidth ? 0 : X + 1;
    const std::int64_t Up = Y == 0 ? FHeight - 1 : Y - 1, Down = Y + 1 == FHeight ? 0 : Y + 1;
    bool NearTie = false;
    return Normal(FExact(Left, Y), FExact(Right, Y), FExact(X, Up), FExact(X, Down), -1, NearTie);
}

std::array<std::uint8_t, 3> TNormalMapWriter::Normal(double Left, double Right, double Above, double Below, double Tolerance, bool &NearTie) const
{
    const double GradientX = (Right - Left) * FScale;
    const double GradientY = (Below - Above) * FScale;
    const double Length = std::sqrt(GradientX * GradientX + GradientY * GradientY + 1);
    const double Green = FSettings.Convention == TNormalConvention::OpenGl ? GradientY : -GradientY;
    const std::array<double, 3> Unit{-GradientX / Length, Green / Length, 1 / Length};
    std::array<std::uint8_t, 3> Channels{};
    for (std::size_t Channel = 0; Channel < 3; ++Channel) {
        const double Value = (Unit[Channel] + 1) * 127.5;
        NearTie = NearTie || IsNearTie(Value, Tolerance);
        Channels[Channel] = static_cast<std::uint8_t>(std::nearbyint(Value));
    }
    return Channels;
}

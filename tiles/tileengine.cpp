#include "tiles/tileengine.h"

#include "tiles/tilefromtables.h"

#include <algorithm>

namespace {

std::array<std::uint8_t, 3> ChannelsOf(TGraphicsColor Color)
{
    return {Red(Color), Green(Color), Blue(Color)};
}

// The distinct values of the colour's channels, the first one's first.
std::vector<std::uint8_t> DistinctChannels(TGraphicsColor Color)
{
    std::vector<std::uint8_t> Values;
    for (const std::uint8_t Value : ChannelsOf(Color))
        if (std::find(Values.begin(), Values.end(), Value) == Values.end())
            Values.push_back(Value);
    return Values;
}

// For red, green and blue, which of DistinctChannels.
std::array<std::size_t, 3> DistinctChannelOf(TGraphicsColor Color)
{
    const std::vector<std::uint8_t> Values = DistinctChannels(Color);
    std::array<std::size_t, 3> Of{};
    const std::array<std::uint8_t, 3> Channels = ChannelsOf(Color);
    for (std::size_t Channel = 0; Channel < 3; ++Channel)
        Of[Channel] = static_cast<std::size_t>(std::find(Values.begin(), Values.end(), Channels[Channel]) - Values.begin());
    return Of;
}

} // namespace

std::vector<std::unique_ptr<TTileEngine::TChannel>> TTileEngine::MakeChannels(TGraphicsColor TileColor, bool Cached)
{
    std::vector<std::unique_ptr<TChannel>> Channels;
    for (const std::uint8_t Value : DistinctChannels(TileColor))
        Channels.push_back(std::make_unique<TChannel>(Value, Cached));
    return Channels;
}

TTileEngine::TTileEngine(TTileScale Scale, TGraphicsColor TileColor)
    : FScale(Scale), FTileColor(TileColor), FChannels(MakeChannels(TileColor, Scale.IsTileSize(NativeTileSize))),
      FChannelOf(DistinctChannelOf(TileColor)), FSampled(ChannelTables(), Scale)
{
}

TSampledTiles::TChannelTables TTileEngine::ChannelTables() const
{
    return {&FChannels[FChannelOf[0]]->Tables, &FChannels[FChannelOf[1]]->Tables, &FChannels[FChannelOf[2]]->Tables};
}

void TTileEngine::WriteRows(std::span<const TGroove> Grooves, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine,
    TTilePlace First)
{
    if (!FScale.IsTileSize(NativeTileSize)) {
        FSampled.WriteRows(Grooves, FirstRow, EndRow, Origin, BytesPerLine, First);
        return;
    }
    // A few cached tiles at a time, written row by row across all of them:
    // their levels where the colour is a grey, else their three channels.
    constexpr std::size_t RunLength = 16;
    std::array<std::array<TTileLevels, 3>, RunLength> Scratch;
    std::array<const TTileLevels *, RunLength> Greys;
    std::array<TTileChannels, RunLength> Colours;
    const bool Grey = IsGrey(FTileColor);
    std::size_t RunCount = 0;
    std::uint8_t *RunOrigin = Origin;
    const auto WriteRun = [&] {
        if (Grey)
            WriteTileLevels({Greys.data(), RunCount}, FirstRow, EndRow, RunOrigin, BytesPerLine);
        else
            WriteTileChannels({Colours.data(), RunCount}, FirstRow, EndRow, RunOrigin, BytesPerLine);
        RunCount = 0;
    };
    for (std::size_t Tile = 0; Tile < Grooves.size(); ++Tile) {
        std::uint8_t *TileOrigin = Origin + static_cast<std::ptrdiff_t>(Tile) * NativeTileSize * 3;
        // The caches and their integer tables hold only the tiles that can
        // be drawn; the sampled path is exact for any groove.
        if (!IsDrawableGroove(Grooves[Tile])) {
            if (RunCount > 0)
                WriteRun();
            FSampled.WriteRows(Grooves.subspan(Tile, 1), FirstRow, EndRow, TileOrigin, BytesPerLine,
                {First.Column + static_cast<int>(Tile), First.Row});
            continue;
        }
        if (RunCount == 0)
            RunOrigin = TileOrigin;
        std::array<const TTileLevels *, 3> Levels{};
        for (std::size_t Channel = 0; Channel < FChannels.size(); ++Channel)
            Levels[Channel] = &FChannels[Channel]->Cache->Levels(Grooves[Tile], Scratch[RunCount][Channel]);
        Greys[RunCount] = Levels[0];
        Colours[RunCount] = {Levels[FChannelOf[0]], Levels[FChannelOf[1]], Levels[FChannelOf[2]]};
        if (++RunCount == RunLength)
            WriteRun();
    }
    if (RunCount > 0)
        WriteRun();
}

void TTileEngine::Prefetch(TGroove Groove) const
{
    if (FScale.IsTileSize(NativeTileSize) && IsDrawableGroove(Groove))
        for (const std::unique_ptr<TChannel> &Channel : FChannels)
            Channel->Cache->Prefetch(Groove);
}

void TTileEngine::FillCache()
{
    for (const std::unique_ptr<TChannel> &Channel : FChannels)
        if (Channel->Cache)
            Channel->Cache->Fill();
}

void TTileEngine::ClearCache()
{
    for (const std::unique_ptr<TChannel> &Channel : FChannels)
        if (Channel->Cache)
            Channel->Cache->Clear();
}

std::uint64_t TTileEngine::MemoryBytes(TTileScale Scale, TGraphicsColor TileColor)
{
    const std::uint64_t Caches = Scale.IsTileSize(NativeTileSize) ? DistinctChannels(TileColor).size() * TTileCache::MemoryBytes() : 0;
    return TSampledTiles::MemoryBytes(Scale) + Caches;
}

#pragma once

#include "imagefile/imageencoder.h"
#include "imagefile/outputfile.h"
#include "platform/runtime/threadpool.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

// Encodes Height rows to Path, three rows at a time, as bands come, on a
// pool of the settings' threads where they are more than one.
inline void Encode(TImageFormat Format, const std::string &Path, int Width, int Height, std::span<const std::uint8_t> Rows,
    TEncoderSettings Settings)
{
    std::optional<TThreadPool> Pool;
    if (Settings.Threads > 1 && !Settings.Pool)
        Settings.Pool = &Pool.emplace(Settings.Threads);
    TOutputFile Output(Path);
    const auto Encoder = StartImage(Format, Output, Width, Height, Settings);
    const std::size_t Band = 3 * Rows.size() / static_cast<std::size_t>(Height);
    for (std::size_t Offset = 0; Offset < Rows.size(); Offset += Band)
        Encoder->WriteRows(Rows.subspan(Offset, std::min(Band, Rows.size() - Offset)));
    Encoder->Finish();
    Output.Commit();
}

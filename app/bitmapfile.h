#pragma once

#include "imagefile/imageencoder.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class TBitmap;

// The image files the pavement window can save, told apart by the
// extension of their name (in any case).
struct TImageFileType {
    std::string_view Extension;
    TImageFormat Format;
};

inline constexpr std::array ImageFileTypes{
    TImageFileType{".png", TImageFormat::Png},
    TImageFileType{".ppm", TImageFormat::Ppm},
    TImageFileType{".pgm", TImageFormat::Pgm},
};

// The format that the name of Path asks for, if it names one.
std::optional<TImageFormat> ImageFormatOfPath(const std::string &Path);

// Writes Bitmap to the file at Path, in the format its extension names,
// through the output file that never shows a partial image. Path names a
// regular file or none yet: a pipe would block the window until a reader
// came. Failures throw std::runtime_error with a message that names Path.
void SaveBitmap(const TBitmap &Bitmap, const std::string &Path);

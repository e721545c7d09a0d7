#pragma once

#include "imagefile/imageencoder.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The image formats by the name that a command line and a file's extension
// give them.
struct TImageFormatName {
    std::string_view Name;
    TImageFormat Format;
};

inline constexpr std::array ImageFormatNames{
    TImageFormatName{"png", TImageFormat::Png},
    TImageFormatName{"ppm", TImageFormat::Ppm},
    TImageFormatName{"pgm", TImageFormat::Pgm},
};

// Format's name: "png", "ppm", "pgm".
std::string_view ImageFormatName(TImageFormat Format);

// The format named Name, in either case ("PNG", "ppm").
std::optional<TImageFormat> ImageFormatNamed(std::string_view Name);

// ".png, .ppm or .pgm": the extensions that name a format, for messages.
std::string KnownExtensions();

// The format that Path's extension names, in either case ("a.Png").
std::optional<TImageFormat> ImageFormatOfPath(const std::string &Path);

#pragma once

#include "imagefile/imageencoder.h"

#include <array>
#include <functional>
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

// ".png, .ppm or .pgm": the extensions that name a format, for messages;
// those of the formats that Wanted takes where it is given.
std::string KnownExtensions(const std::function<bool(TImageFormat)> &Wanted = {});

// The format that Path's extension names, in either case ("a.Png").
std::optional<TImageFormat> ImageFormatOfPath(const std::string &Path);

// Whether Path's file name is an extension alone, as ".png": a hidden file
// with no extension to the system, which was surely meant to have one.
bool IsOnlyExtension(const std::string &Path);

#pragma once

#include "imagefile/imageencoder.h"
#include "platform/runtime/wordtable.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The image formats by the name that a command line and a file's extension
// give them.
using TImageFormatName = TNamedValue<TImageFormat>;

inline constexpr TWordTable<TImageFormat, 3> ImageFormatNames{
    TImageFormatName{"png", TImageFormat::Png},
    TImageFormatName{"ppm", TImageFormat::Ppm},
    TImageFormatName{"pgm", TImageFormat::Pgm},
};

// The format that only height maps are written in, as floats; the pictures
// are in the formats above.
inline constexpr TImageFormatName FloatImageFormatName{"exr", TImageFormat::Exr};

// Format's name: "png", "ppm", "pgm", "exr".
std::string_view ImageFormatName(TImageFormat Format);

// The format named Name, in either case ("PNG", "ppm").
std::optional<TImageFormat> ImageFormatNamed(std::string_view Name);

// ".png, .ppm or .pgm": the extensions that name a format, for messages;
// those of the formats that Wanted takes where it is given.
std::string KnownExtensions(const std::function<bool(TImageFormat)> &Wanted = {});

// The format that Path's extension names, in either case ("a.Png"), of
// ImageFormatNames.
std::optional<TImageFormat> ImageFormatOfPath(const std::string &Path);

// Whether Path's file name is an extension alone, as ".png": a hidden file
// with no extension to the system, which was surely meant to have one.
bool IsOnlyExtension(const std::string &Path);
// Whether Path's file name is "." and Extension alone, in either case.
bool IsOnlyExtension(const std::string &Path, std::string_view Extension);
// Whether Path's extension names FloatImageFormatName, in either case.
bool IsFloatImagePath(const std::string &Path);

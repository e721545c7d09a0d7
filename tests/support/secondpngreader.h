#pragma once

#include "tests/support/images.h"

#include <filesystem>

// A second decoder beside the reference one (images.h), for what a PNG must
// decode to in any reader: libspng, on systems other than Windows.

// Decodes a PNG file of 8-bit samples of any colour type into 8-bit RGB,
// as ReadPng does; Stored tells the file's colour type.
TPngFile ReadPngWithSecondDecoder(const std::filesystem::path &Path);

// Decodes a PNG file of 16-bit grey samples, as stored; throws for any
// other kind.
TGrey16Image ReadPng16WithSecondDecoder(const std::filesystem::path &Path);

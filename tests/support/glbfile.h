#pragma once

#include <cstdint>
#include <string>

// A GLB file read by its published layout: a 12-byte header, a JSON chunk,
// a binary chunk, each with its length and type, padded to 4 bytes. A file
// that breaks the layout throws std::runtime_error, saying where.
struct TGlbFile {
    std::string Json;
    std::string Binary;
};

TGlbFile ReadGlb(const std::string &Bytes);

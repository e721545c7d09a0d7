#pragma once

#include <cstdint>
#include <vector>

// One image of an icon file: its side in pixels (1 to 256) and its PNG.
struct TIcoEntry {
    int Side = 0;
    std::vector<std::uint8_t> Png;
};

// An ICO file whose entries are PNG images, as Windows reads them since
// Vista, in the order given.
std::vector<std::uint8_t> IcoFile(const std::vector<TIcoEntry> &Entries);

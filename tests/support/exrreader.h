#pragma once

#include <filesystem>
#include <string>
#include <vector>

// An OpenEXR file as OpenEXR's own reader decodes it: its channels, whether
// ZIP compressed them, and the samples of its first channel as floats, row
// by row.
struct TExrImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::string> Channels;
    bool Zip = false;
    std::vector<float> Samples;
};

// Throws what OpenEXR throws for a file that it cannot read.
TExrImage ReadExr(const std::filesystem::path &Path);

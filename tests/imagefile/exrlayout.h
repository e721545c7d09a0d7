#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// An OpenEXR file's bytes as its layout reads them, apart from any reader:
// numbers least significant byte first, the header's attributes, the table
// of the chunks' offsets after them.
namespace ExrLayout {

using TBytes = std::vector<std::uint8_t>;

inline TBytes BytesOf(const std::string &Text)
{
    return {Text.begin(), Text.end()};
}

inline std::uint64_t Little(const TBytes &File, std::size_t At, int Bytes)
{
    std::uint64_t Value = 0;
    for (int Index = Bytes - 1; Index >= 0; --Index)
        Value = Value << 8 | File.at(At + static_cast<std::size_t>(Index));
    return Value;
}

// Where the table begins: after the magic number, the version and the
// attributes (name, type, size, value), ended by an empty name.
inline std::size_t TablePosition(const TBytes &File)
{
    std::size_t At = 8;
    while (File.at(At) != 0) {
        At += std::strlen(reinterpret_cast<const char *>(&File[At])) + 1;
        At += std::strlen(reinterpret_cast<const char *>(&File[At])) + 1;
        At += 4 + Little(File, At, 4);
    }
    return At + 1;
}

} // namespace ExrLayout

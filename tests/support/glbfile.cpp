#include "tests/support/glbfile.h"

#include <stdexcept>

namespace {

std::uint32_t LittleEndian32(const std::string &Bytes, std::size_t At)
{
    std::uint32_t Value = 0;
    for (std::size_t Byte = 4; Byte-- > 0;)
        Value = Value << 8 | static_cast<std::uint8_t>(Bytes[At + Byte]);
    return Value;
}

void Expect(bool Holds, const char *What)
{
    if (!Holds)
        throw std::runtime_error(std::string("not a GLB file as published: ") + What);
}

} // namespace

TGlbFile ReadGlb(const std::string &Bytes)
{
    Expect(Bytes.size() >= 28, "shorter than its header and two chunk headers");
    Expect(Bytes.substr(0, 4) == "glTF", "no magic 'glTF'");
    Expect(LittleEndian32(Bytes, 4) == 2, "not version 2");
    Expect(LittleEndian32(Bytes, 8) == Bytes.size(), "its length is not the file's");
    const std::uint32_t JsonLength = LittleEndian32(Bytes, 12);
    Expect(Bytes.substr(16, 4) == "JSON", "its first chunk is not JSON");
    Expect(JsonLength % 4 == 0, "its JSON chunk is not padded to 4 bytes");
    const std::size_t BinaryAt = 20 + std::size_t{JsonLength};
    Expect(BinaryAt + 8 <= Bytes.size(), "no binary chunk after the JSON");
    const std::uint32_t BinaryLength = LittleEndian32(Bytes, BinaryAt);
    Expect(Bytes.substr(BinaryAt + 4, 4) == std::string("BIN\0", 4), "its second chunk is not BIN");
    Expect(BinaryLength % 4 == 0, "its binary chunk is not padded to 4 bytes");
    Expect(BinaryAt + 8 + BinaryLength == Bytes.size(), "its binary chunk does not end the file");
    return {Bytes.substr(20, JsonLength), Bytes.substr(BinaryAt + 8)};
}

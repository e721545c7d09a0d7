/*
 * Builds an ICO file in memory: a 6-byte header, one 16-byte directory entry per image, then each
 * image's PNG bytes. The second loop appends the PNGs in the same order the first loop computed
 * their offsets. The two loops must walk Entries alike, or the directory would point at the wrong
 * bytes.
 */
#include "icons/icofile.h"

namespace {

// Appends the low Count bytes of Value, least significant first. Bits above those bytes are
// dropped.
void PutLittleEndian(std::vector<std::uint8_t> &Bytes, std::uint32_t Value, int Count)
{
    for (int Byte = 0; Byte < Count; ++Byte)
        Bytes.push_back(static_cast<std::uint8_t>(Value >> (8 * Byte)));
}

} // namespace

std::vector<std::uint8_t> IcoFile(const std::vector<TIcoEntry> &Entries)
{
    std::vector<std::uint8_t> Ico;
    PutLittleEndian(Ico, 0, 2); // reserved
    PutLittleEndian(Ico, 1, 2); // an icon, not a cursor
    PutLittleEndian(Ico, static_cast<std::uint32_t>(Entries.size()), 2);
    // The first image starts right after the directory. Two entries put it at 6 + 2 * 16 = 38, and
    // each later one follows the previous PNG's size.
    std::uint32_t Offset = static_cast<std::uint32_t>(6 + 16 * Entries.size());
    for (const TIcoEntry &Entry : Entries) {
        // A byte cannot hold 256, so a side of 256 or more is written as 0.
        const std::uint32_t Side = Entry.Side >= 256 ? 0 : static_cast<std::uint32_t>(Entry.Side); // 0 stands for 256
        PutLittleEndian(Ico, Side, 1);
        PutLittleEndian(Ico, Side, 1);
        PutLittleEndian(Ico, 0, 1); // no palette
        PutLittleEndian(Ico, 0, 1); // reserved
        PutLittleEndian(Ico, 1, 2); // colour planes
        PutLittleEndian(Ico, 32, 2); // bits a pixel
        PutLittleEndian(Ico, static_cast<std::uint32_t>(Entry.Png.size()), 4);
        PutLittleEndian(Ico, Offset, 4);
        Offset += static_cast<std::uint32_t>(Entry.Png.size());
    }
    for (const TIcoEntry &Entry : Entries)
        Ico.insert(Ico.end(), Entry.Png.begin(), Entry.Png.end());
    return Ico;
}

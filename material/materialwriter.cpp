/*
 * Writes a material as a .gltf, which is the JSON alone, or as a GLB. For a GLB, the images are
 * measured first and the layout and JSON are built from those sizes. Then the 12-byte header, the
 * JSON chunk, the binary chunk's header and mesh bytes, and finally each image are written in that
 * order, so the lengths in the headers match the bytes that follow.
 */
#include "material/materialwriter.h"

#include "imagefile/outputfile.h"
#include "material/littleendian.h"
#include "platform/runtime/quotedtext.h"
#include "platform/runtime/utf8path.h"

#include <array>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

constexpr std::uint32_t GlbMagic = 0x46546c67; // "glTF"
constexpr std::uint32_t GlbVersion = 2;
constexpr std::uint32_t JsonChunk = 0x4e4f534a; // "JSON"
constexpr std::uint32_t BinaryChunk = 0x004e4942; // "BIN\0"
constexpr std::uint64_t HeaderBytes = 12, ChunkHeaderBytes = 8;

std::span<const std::uint8_t> BytesOf(std::string_view Text)
{
    return {reinterpret_cast<const std::uint8_t *>(Text.data()), Text.size()};
}

std::runtime_error ReadFailure(const TMaterialImage &Image, const std::string &Reason)
{
    return std::runtime_error("cannot read " + QuotedText(Image.FileName) + " for the GLB file: " + Reason);
}

std::uint64_t SizeOf(const TMaterialImage &Image)
{
    std::error_code Error;
    const std::uintmax_t Size = std::filesystem::file_size(Utf8Path(Image.ReadPath), Error);
    if (Error)
        throw ReadFailure(Image, Error.message());
    return Size;
}

// Copies Image's Size bytes to Output, and the zeros that pad them to 4.
void CopyImage(TOutputFile &Output, const TMaterialImage &Image, std::uint64_t Size)
{
    std::ifstream Input(Utf8Path(Image.ReadPath), std::ios::binary);
    // Copies in 1 MiB blocks, the last one short, until Size bytes are read or the stream fails.
    std::vector<char> Buffer(std::size_t{1} << 20);
    std::uint64_t Left = Size;
    while (Input && Left > 0) {
        Input.read(Buffer.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(Buffer.size(), Left)));
        const auto Read = static_cast<std::size_t>(Input.gcount());
        Output.Write({reinterpret_cast<const std::uint8_t *>(Buffer.data()), Read});
        Left -= Read;
    }
    // The file changed since it was measured, or could not be read.
    if (Left > 0 || Input.peek() != std::char_traits<char>::eof())
        throw ReadFailure(Image, "its size changed while it was copied, or it could not be read");
    constexpr std::array<std::uint8_t, 3> Zeros{};
    // Pads to a multiple of 4: a 10-byte image gets 2 zeros, a 12-byte one gets none.
    Output.Write(std::span(Zeros).first(static_cast<std::size_t>((4 - Size % 4) % 4)));
}

void WriteGlb(TOutputFile &Output, const TMaterialDescription &Material, const TPlaneMesh &Mesh)
{
    const std::array Images{&Material.Color, &Material.Normal, &Material.Occlusion};
    std::array<std::uint64_t, 3> Sizes{};
    for (std::size_t Image = 0; Image < Images.size(); ++Image)
        Sizes[Image] = SizeOf(*Images[Image]);
    const TGlbLayout Layout = GlbLayout(Mesh, Sizes);
    std::string Json = GltfJson(Material, Mesh, TGltfContainer::Glb, Layout);
    // Spaces pad the JSON chunk, which must stay JSON.
    Json.resize((Json.size() + 3) / 4 * 4, ' ');
    const std::uint64_t Total = HeaderBytes + ChunkHeaderBytes + Json.size() + ChunkHeaderBytes + Layout.Bytes;
    // Checked before any write, so the casts to 32 bits below are exact.
    if (Total > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error("cannot write " + Output.Named() + ": a GLB file holds at most 4 GiB, and this one would take " +
            std::to_string(Total) + " bytes; write a .gltf, which refers to its images");

    std::vector<std::uint8_t> Head;
    // Five little-endian words: the 12-byte file header of magic, version and total length, then
    // the JSON chunk's length and type.
    for (const std::uint64_t Word : {std::uint64_t{GlbMagic}, std::uint64_t{GlbVersion}, Total, std::uint64_t{Json.size()}, std::uint64_t{JsonChunk}})
        AppendLittleEndian(Head, static_cast<std::uint32_t>(Word));
    Output.Write(Head);
    Output.Write(BytesOf(Json));
    Head.clear();
    AppendLittleEndian(Head, static_cast<std::uint32_t>(Layout.Bytes));
    AppendLittleEndian(Head, BinaryChunk);
    // Mesh.Bytes is already a multiple of 4, since PlaneMesh pads each part, so the first image
    // starts exactly at Layout.Offsets[0].
    Head.insert(Head.end(), Mesh.Bytes.begin(), Mesh.Bytes.end());
    Output.Write(Head);
    for (std::size_t Image = 0; Image < Images.size(); ++Image)
        CopyImage(Output, *Images[Image], Sizes[Image]);
}

} // namespace

void WriteMaterial(TOutputFile &Output, TGltfContainer Container, const TMaterialDescription &Material)
{
    const TPlaneMesh Mesh = PlaneMesh(Material.WidthMetres, Material.DepthMetres);
    if (Container == TGltfContainer::Glb)
        WriteGlb(Output, Material, Mesh);
    else
        Output.Write(BytesOf(GltfJson(Material, Mesh, Container)));
}

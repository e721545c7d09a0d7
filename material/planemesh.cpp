/*
 * Builds a flat rectangle centred on the origin in the XZ plane, facing +Y, as one little-endian
 * byte buffer of five parts: positions, normals, tangents, texture coordinates and 16-bit indices.
 * Each part is bracketed by Begin and End, which record its accessor details, offset and length in
 * Mesh.Parts and pad the buffer to 4 bytes before the next part starts.
 */
#include "material/planemesh.h"

#include "material/littleendian.h"

namespace {

constexpr int FloatComponent = 5126;
constexpr int UnsignedShortComponent = 5123;
constexpr int VertexTarget = 34962;
constexpr int IndexTarget = 34963;
constexpr std::size_t Vertices = 4;

} // namespace

TPlaneMesh PlaneMesh(double Width, double Depth)
{
    TPlaneMesh Mesh{};
    // A 0.3 by 0.3 m plane gives X = Z = 0.15, so the bounds run from (-0.15, 0, -0.15) to (0.15,
    // 0, 0.15).
    const auto X = static_cast<float>(Width / 2), Z = static_cast<float>(Depth / 2);
    Mesh.Minimum = {-X, 0, -Z};
    Mesh.Maximum = {X, 0, Z};
    // Corners: top left, top right, bottom right, bottom left of the texture.
    const std::array<std::array<float, 2>, Vertices> Corners{{{-X, -Z}, {X, -Z}, {X, Z}, {-X, Z}}};
    const std::array<std::array<float, 2>, Vertices> Uvs{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    // Counter-clockwise seen from +Y.
    const std::array<std::uint16_t, 6> Indices{0, 3, 2, 0, 2, 1};

    std::vector<std::uint8_t> &Bytes = Mesh.Bytes;
    std::size_t Part = 0;
    const auto Begin = [&](std::string_view Attribute, std::string_view Type, int ComponentType, int Target, std::size_t Count) {
        Mesh.Parts[Part] = {Attribute, Type, ComponentType, Target, Count, Bytes.size(), 0};
    };
    // End must follow each Begin, since it advances Part, the slot the next Begin fills.
    const auto End = [&] {
        Mesh.Parts[Part].Length = Bytes.size() - Mesh.Parts[Part].Offset;
        while (Bytes.size() % 4 != 0)
            Bytes.push_back(0);
        ++Part;
    };
    // The parts take 48, 48, 64, 32 and 12 bytes, at offsets 0, 48, 96, 160 and 192, for 204 in
    // all, so none needs padding.
    Begin("POSITION", "VEC3", FloatComponent, VertexTarget, Vertices);
    for (const auto &[CornerX, CornerZ] : Corners)
        for (const float Coordinate : {CornerX, 0.0f, CornerZ})
            AppendLittleEndian(Bytes, Coordinate);
    End();
    Begin("NORMAL", "VEC3", FloatComponent, VertexTarget, Vertices);
    for (std::size_t Vertex = 0; Vertex < Vertices; ++Vertex)
        for (const float Coordinate : {0.0f, 1.0f, 0.0f})
            AppendLittleEndian(Bytes, Coordinate);
    End();
    // The texture's u runs along +X; w = 1 makes the bitangent, normal x
    // tangent, -Z: up in the texture, as an OpenGL normal map's green is.
    Begin("TANGENT", "VEC4", FloatComponent, VertexTarget, Vertices);
    for (std::size_t Vertex = 0; Vertex < Vertices; ++Vertex)
        for (const float Coordinate : {1.0f, 0.0f, 0.0f, 1.0f})
            AppendLittleEndian(Bytes, Coordinate);
    End();
    Begin("TEXCOORD_0", "VEC2", FloatComponent, VertexTarget, Vertices);
    for (const auto &[U, V] : Uvs)
        for (const float Coordinate : {U, V})
            AppendLittleEndian(Bytes, Coordinate);
    End();
    Begin("", "SCALAR", UnsignedShortComponent, IndexTarget, Indices.size());
    for (const std::uint16_t Index : Indices)
        AppendLittleEndian(Bytes, Index, 2);
    End();
    return Mesh;
}

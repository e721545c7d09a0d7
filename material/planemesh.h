#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A plane of Width x Depth metres as glTF holds a mesh: four vertices in
// the XZ plane centred on the origin, facing up (+Y, glTF's up), the
// texture's top left at -X -Z so that it reads as seen from above; two
// triangles, counter-clockwise from above. Each attribute and the indices
// in a buffer view of their own, one after the other, each 4-byte aligned.
struct TPlaneMesh {
    // One accessor and the buffer view it reads.
    struct TPart {
        std::string_view Attribute; // "POSITION" …, or empty for the indices
        std::string_view Type;      // "VEC3", "SCALAR" …
        int ComponentType;          // 5126 float, 5123 unsigned short
        int Target;                 // 34962 vertices, 34963 indices
        std::size_t Count;
        std::size_t Offset;
        std::size_t Length;
    };

    std::vector<std::uint8_t> Bytes; // little-endian
    std::array<TPart, 5> Parts;      // POSITION, NORMAL, TANGENT, TEXCOORD_0, the indices
    // The positions' least and greatest coordinates, as stored.
    std::array<float, 3> Minimum;
    std::array<float, 3> Maximum;
};

TPlaneMesh PlaneMesh(double Width, double Depth);

#pragma once

#include <string>

// The real size of a tile when none is given: 30 cm, a paving slab's.
inline constexpr double DefaultTileMetres = 0.3;

// One image of a material, as the render wrote it.
struct TMaterialImage {
    // Its name beside the glTF file (UTF-8), which a .gltf refers to.
    std::string FileName;
    // Where its bytes can be read now, which a .glb copies: the closed
    // temporary file of its TOutputFile (TemporaryPath) before the commit,
    // or the file itself.
    std::string ReadPath;
};

// A pavement as a glTF material on a plane of its real size.
struct TMaterialDescription {
    std::string Name;          // of the material, and of its mesh and node
    double WidthMetres = 0;    // along the image's rows (X)
    double DepthMetres = 0;    // down its columns (Z)
    TMaterialImage Color;      // PNG: the albedo, sRGB
    TMaterialImage Normal;     // PNG: OpenGL's convention, as glTF's
    TMaterialImage Occlusion;  // PNG: occlusion in red, roughness in green, metallic (0) in blue
    // The height map beside the glTF (PNG or OpenEXR), for which core glTF
    // has no place: the material's extras name it, and the depth in metres
    // from height 0 to height 1.
    std::string DisplacementFileName;
    double DisplacementMetres = 0;
};

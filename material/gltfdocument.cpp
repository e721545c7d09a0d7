/*
 * Writes the glTF JSON for one material on its plane. GltfJson emits the asset, a single scene,
 * node, mesh and material, then the sampler, textures and images, then the accessors, buffer views
 * and buffer, all through one TJsonWriter whose Begin and End calls must pair and nest. Indices
 * tie these parts together by order: accessor i and buffer view i are mesh part i, texture i uses
 * image i, and in a GLB image i's view comes after the mesh parts' views. GlbLayout places the
 * mesh and images in a GLB's binary chunk, and the same layout must reach GltfJson so the views
 * match the bytes written.
 */
#include "material/gltfdocument.h"

#include "material/jsonwriter.h"
#include "material/materialfiles.h"
#include "material/percentencoded.h"
#include "platform/runtime/sametext.h"
#include "platform/runtime/utf8path.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace {

// The index of the PNG type in MediaTypes; the OpenEXR type sits at 1, which MediaTypeOf picks by
// extension.
constexpr std::uint64_t PngMediaTypeIndex = 0;
constexpr std::array<std::string_view, 2> MediaTypes{"image/png", "image/x-exr"};

// glTF's sampler values: linear filtering, mipmaps for minifying, repeating.
constexpr std::uint64_t LinearFilter = 9729;
constexpr std::uint64_t LinearMipmapLinearFilter = 9987;
constexpr std::uint64_t RepeatWrap = 10497;

// The textures, each of one image: the base colour, the normals, and the
// occlusion, roughness and metallic.
constexpr std::uint64_t ColorTexture = 0, NormalTexture = 1, OcclusionTexture = 2;

// Rounds up to a multiple of 4, the alignment GLB chunks and buffer views keep: 13 gives 16, 16
// stays 16, and 0 stays 0.
std::uint64_t Align4(std::uint64_t Bytes)
{
    return (Bytes + 3) / 4 * 4;
}

// Base64 with '=' padding, for the data URI of a .gltf's buffer. Each group of up to three bytes
// becomes a 24-bit number, zero-filled, and Count + 1 of its four six-bit digits are written; the
// rest are '='.
std::string Base64(std::span<const std::uint8_t> Bytes)
{
    constexpr std::string_view Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string Text;
    for (std::size_t At = 0; At < Bytes.size(); At += 3) {
        const std::size_t Count = std::min<std::size_t>(3, Bytes.size() - At);
        std::uint32_t Group = 0;
        for (std::size_t Byte = 0; Byte < 3; ++Byte)
            Group = Group << 8 | (Byte < Count ? Bytes[At + Byte] : 0);
        for (std::size_t Digit = 0; Digit < 4; ++Digit)
            Text += Digit <= Count ? Digits[Group >> (18 - 6 * Digit) & 63] : '=';
    }
    return Text;
}

// The media type of a file by its name's extension: an OpenEXR file's, or a
// PNG's.
std::string_view MediaTypeOf(const std::string &FileName)
{
    const std::string Extension = Utf8Path(FileName).extension().string();
    // Any extension that SameText does not match with ".exr", or no extension at all, gives the
    // PNG type.
    return SameText(Extension, ".exr") ? MediaTypes[1] : MediaTypes[PngMediaTypeIndex];
}

// Writes Key as {"index":Texture}, the form a material's texture slots take in glTF.
void TextureReference(TJsonWriter &Json, std::string_view Key, std::uint64_t Texture)
{
    Json.Key(Key);
    Json.BeginObject();
    Json.Key("index");
    Json.Number(Texture);
    Json.EndObject();
}

void WriteMaterial(TJsonWriter &Json, const TMaterialDescription &Material)
{
    Json.BeginObject();
    Json.Key("name");
    Json.String(Material.Name);
    Json.Key("pbrMetallicRoughness");
    Json.BeginObject();
    TextureReference(Json, "baseColorTexture", ColorTexture);
    // Green is the roughness, blue the metallic, 0. The factor is 0 too, so
    // that an importer that loses the texture still makes stone, not metal.
    TextureReference(Json, "metallicRoughnessTexture", OcclusionTexture);
    Json.Key("metallicFactor");
    Json.Number(0.0);
    Json.Key("roughnessFactor");
    Json.Number(1.0);
    Json.EndObject();
    TextureReference(Json, "normalTexture", NormalTexture);
    // The packed texture also serves occlusion, which glTF reads from red; the metallic-roughness
    // slot reads green and blue.
    TextureReference(Json, "occlusionTexture", OcclusionTexture);
    // The displacement map has no core glTF slot, so it is named only in extras. Its URI is
    // percent-encoded like the images', so names with spaces or '#' still resolve.
    Json.Key("extras");
    Json.BeginObject();
    Json.Key("displacement");
    Json.BeginObject();
    Json.Key("uri");
    Json.String(PercentEncoded(Material.DisplacementFileName));
    Json.Key("mimeType");
    Json.String(MediaTypeOf(Material.DisplacementFileName));
    Json.Key("depthMetres");
    Json.Number(Material.DisplacementMetres);
    Json.EndObject();
    Json.EndObject();
    Json.EndObject();
}

// Writes the single mesh with one primitive using material 0. Each part with an attribute name
// becomes that attribute and points at the accessor of the same index; the part with an empty name
// becomes the indices.
void WriteMesh(TJsonWriter &Json, const TMaterialDescription &Material, const TPlaneMesh &Mesh)
{
    Json.BeginObject();
    Json.Key("name");
    Json.String(Material.Name);
    Json.Key("primitives");
    Json.BeginArray();
    Json.BeginObject();
    Json.Key("attributes");
    Json.BeginObject();
    for (std::size_t Part = 0; Part < Mesh.Parts.size(); ++Part)
        if (!Mesh.Parts[Part].Attribute.empty()) {
            Json.Key(Mesh.Parts[Part].Attribute);
            Json.Number(std::uint64_t{Part});
        }
    Json.EndObject();
    for (std::size_t Part = 0; Part < Mesh.Parts.size(); ++Part)
        if (Mesh.Parts[Part].Attribute.empty()) {
            Json.Key("indices");
            Json.Number(std::uint64_t{Part});
        }
    Json.Key("material");
    Json.Number(std::uint64_t{0});
    Json.EndObject();
    Json.EndArray();
    Json.EndObject();
}

// Floats widen to double exactly, so the bounds written are the float values the buffer holds.
void WriteCoordinates(TJsonWriter &Json, std::string_view Key, const std::array<float, 3> &Coordinates)
{
    Json.Key(Key);
    Json.BeginArray();
    for (const float Coordinate : Coordinates)
        Json.Number(double{Coordinate});
    Json.EndArray();
}

// An accessor and a buffer view for each part of the mesh, views for the
// images of a GLB after them.
void WriteAccessorsAndViews(TJsonWriter &Json, const TPlaneMesh &Mesh, TGltfContainer Container, const TGlbLayout &Layout)
{
    // Accessor i reads buffer view i, so the accessors and the first views must stay in Mesh.Parts
    // order.
    Json.Key("accessors");
    Json.BeginArray();
    for (std::size_t Part = 0; Part < Mesh.Parts.size(); ++Part) {
        const TPlaneMesh::TPart &Accessor = Mesh.Parts[Part];
        Json.BeginObject();
        Json.Key("bufferView");
        Json.Number(std::uint64_t{Part});
        Json.Key("componentType");
        Json.Number(static_cast<std::uint64_t>(Accessor.ComponentType));
        Json.Key("count");
        Json.Number(std::uint64_t{Accessor.Count});
        Json.Key("type");
        Json.String(Accessor.Type);
        // Only POSITION carries min and max, which glTF requires of that attribute.
        if (Accessor.Attribute == "POSITION") {
            WriteCoordinates(Json, "min", Mesh.Minimum);
            WriteCoordinates(Json, "max", Mesh.Maximum);
        }
        Json.EndObject();
    }
    Json.EndArray();

    // Opens a view object and writes its shared members but leaves the object open, so the caller
    // can add a target before closing it with EndObject.
    const auto View = [&Json](std::uint64_t Offset, std::uint64_t Length) {
        Json.BeginObject();
        Json.Key("buffer");
        Json.Number(std::uint64_t{0});
        Json.Key("byteOffset");
        Json.Number(Offset);
        Json.Key("byteLength");
        Json.Number(Length);
    };
    Json.Key("bufferViews");
    Json.BeginArray();
    for (const TPlaneMesh::TPart &Part : Mesh.Parts) {
        View(Part.Offset, Part.Length);
        Json.Key("target");
        Json.Number(static_cast<std::uint64_t>(Part.Target));
        Json.EndObject();
    }
    // A GLB's images get views after the mesh parts, at Parts.size() and the two indices after it,
    // which WriteTexturesAndImages refers to. These views take no target, since they hold neither
    // vertex nor index data.
    if (Container == TGltfContainer::Glb)
        for (std::size_t Image = 0; Image < Layout.Offsets.size(); ++Image) {
            View(Layout.Offsets[Image], Layout.Sizes[Image]);
            Json.EndObject();
        }
    Json.EndArray();

    Json.Key("buffers");
    Json.BeginArray();
    Json.BeginObject();
    Json.Key("byteLength");
    // A GLB's one buffer is its binary chunk: Layout.Bytes long, padding included, and with no
    // uri. A .gltf embeds the mesh bytes as Base64 in a data URI, and its length is the unencoded
    // byte count.
    if (Container == TGltfContainer::Glb) {
        Json.Number(Layout.Bytes);
    } else {
        Json.Number(std::uint64_t{Mesh.Bytes.size()});
        Json.Key("uri");
        Json.String("data:application/octet-stream;base64," + Base64(Mesh.Bytes));
    }
    Json.EndObject();
    Json.EndArray();
}

void WriteTexturesAndImages(TJsonWriter &Json, const TMaterialDescription &Material, const TPlaneMesh &Mesh, TGltfContainer Container)
{
    // One sampler, index 0, shared by all three textures.
    Json.Key("samplers");
    Json.BeginArray();
    Json.BeginObject();
    for (const auto &[Key, Value] : {std::pair{"magFilter", LinearFilter}, {"minFilter", LinearMipmapLinearFilter}, {"wrapS", RepeatWrap},
             {"wrapT", RepeatWrap}}) {
        Json.Key(Key);
        Json.Number(Value);
    }
    Json.EndObject();
    Json.EndArray();

    // Color, Normal and Occlusion in this order, so texture i and image i match ColorTexture,
    // NormalTexture and OcclusionTexture as WriteMaterial uses them.
    const std::array Images{&Material.Color, &Material.Normal, &Material.Occlusion};
    // Named as their files are, which importers show rather than "Image_0".
    const std::array<std::string, 3> Names{
        Material.Name + std::string(ColorSuffix), Material.Name + std::string(NormalSuffix), Material.Name + std::string(OcclusionSuffix)};
    Json.Key("textures");
    Json.BeginArray();
    for (std::uint64_t Texture = 0; Texture < Images.size(); ++Texture) {
        Json.BeginObject();
        Json.Key("name");
        Json.String(Names[Texture]);
        Json.Key("sampler");
        Json.Number(std::uint64_t{0});
        Json.Key("source");
        Json.Number(Texture);
        Json.EndObject();
    }
    Json.EndArray();

    Json.Key("images");
    Json.BeginArray();
    for (std::size_t Image = 0; Image < Images.size(); ++Image) {
        Json.BeginObject();
        Json.Key("name");
        Json.String(Names[Image]);
        if (Container == TGltfContainer::Glb) {
            Json.Key("bufferView");
            // Matches the views that WriteAccessorsAndViews appends after the mesh parts, in the
            // same image order as GlbLayout's Offsets.
            Json.Number(std::uint64_t{Mesh.Parts.size() + Image});
        } else {
            Json.Key("uri");
            Json.String(PercentEncoded(Images[Image]->FileName));
        }
        Json.Key("mimeType");
        // Always PNG: the three images are PNG whatever the displacement's format.
        Json.String(MediaTypes[PngMediaTypeIndex]);
        Json.EndObject();
    }
    Json.EndArray();
}

} // namespace

// Lays out the binary chunk: the mesh at 0, then each image at the running size, with every start
// rounded up to 4. With 204 mesh bytes and images of 10, 20 and 30 bytes, the offsets are 204, 216
// and 236, and Bytes is 268.
TGlbLayout GlbLayout(const TPlaneMesh &Mesh, const std::array<std::uint64_t, 3> &ImageSizes)
{
    TGlbLayout Layout{{}, ImageSizes, Align4(Mesh.Bytes.size())};
    for (std::size_t Image = 0; Image < ImageSizes.size(); ++Image) {
        Layout.Offsets[Image] = Layout.Bytes;
        Layout.Bytes = Align4(Layout.Bytes + ImageSizes[Image]);
    }
    return Layout;
}

// Layout is read only for a .glb, where it must be the layout the caller writes the binary chunk
// by; a .gltf ignores it.
std::string GltfJson(const TMaterialDescription &Material, const TPlaneMesh &Mesh, TGltfContainer Container, const TGlbLayout &Layout)
{
    TJsonWriter Json;
    Json.BeginObject();
    Json.Key("asset");
    Json.BeginObject();
    Json.Key("version");
    Json.String("2.0");
    Json.Key("generator");
    Json.String("Paver");
    Json.EndObject();
    // Scene 0 holds node 0, which holds mesh 0. These are the only ones written, so the indices
    // are fixed.
    Json.Key("scene");
    Json.Number(std::uint64_t{0});
    Json.Key("scenes");
    Json.BeginArray();
    Json.BeginObject();
    Json.Key("nodes");
    Json.BeginArray();
    Json.Number(std::uint64_t{0});
    Json.EndArray();
    Json.EndObject();
    Json.EndArray();
    Json.Key("nodes");
    Json.BeginArray();
    Json.BeginObject();
    Json.Key("name");
    Json.String(Material.Name);
    Json.Key("mesh");
    Json.Number(std::uint64_t{0});
    Json.EndObject();
    Json.EndArray();
    Json.Key("meshes");
    Json.BeginArray();
    WriteMesh(Json, Material, Mesh);
    Json.EndArray();
    Json.Key("materials");
    Json.BeginArray();
    WriteMaterial(Json, Material);
    Json.EndArray();
    WriteTexturesAndImages(Json, Material, Mesh, Container);
    WriteAccessorsAndViews(Json, Mesh, Container, Layout);
    Json.EndObject();
    return Json.Text();
}

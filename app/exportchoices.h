#pragma once

#include "app/defaultfilename.h"
#include "material/gltfdocument.h"
#include "render/machine.h"
#include "render/pavementlook.h"
#include "render/renderrequest.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// What the window's export is asked for: the files of the pavement shown,
// at a tile size and in a tile colour of the user's choosing.
struct TExportChoices {
    // The albedo's name, from which the maps' names are made.
    std::string FileName{DefaultFileName};
    // The window's tiles, at a tile size or, if one is asked for, a square
    // image's size (tiles not always whole), in a colour, relief, roughness
    // and variation.
    TPavementLook Look = [] {
        TPavementLook Start;
        Start.TileSize = 256;
        return Start;
    }();
    // The files chosen, in the order of MapKinds.
    std::vector<TMapKind> Maps{TMapKind::Albedo};
    // A glTF material beside them, named after the albedo, if chosen.
    std::optional<TGltfContainer> Material{};
};

// The name of the material beside the albedo named AlbedoName: its stem
// with the container's extension.
std::string ExportMaterialName(const std::string &AlbedoName, TGltfContainer Container);

// The name of Map's file beside the albedo named AlbedoName: the albedo's
// own; a map's, the albedo's stem with the map's suffix and the same
// extension, or its own format's where the albedo's format cannot hold it.
std::string ExportFileName(const std::string &AlbedoName, TMapKind Map);

// The request for the files of Choices on Machine's threads, or why it
// cannot be exported, in the dialog's words.
std::variant<TRenderRequest, std::string> ExportRequest(const TExportChoices &Choices, const TMachine &Machine);

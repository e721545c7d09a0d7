#pragma once

#include "render/arguments.h"
#include "render/normalmapwriter.h"
#include "tiles/tilepainter.h"

#include <string>
#include <variant>

// What the window's export is asked for: the files of the pavement shown,
// at a tile size and in a tile colour of the user's choosing.
struct TExportChoices {
    // The albedo's name, from which the maps' names are made.
    std::string FileName = "pavement.png";
    int TileSize = 256;
    TGraphicsColor TileColor = PrimaryColor;
    bool Albedo = true;
    bool Height = false;
    bool Normal = false;
    TNormalSettings NormalSettings{};
};

// The files that Choices write, each empty where it is not asked for.
struct TExportFiles {
    std::string Albedo;
    std::string Height;
    std::string Normal;
};

// The name of each file asked for: the albedo's as chosen, each map's the
// albedo's stem with "-height" or "-normal" and the same extension, or,
// where that format cannot hold the map (a PPM's height, a PGM's normals),
// the extension of the one that can.
TExportFiles ExportFiles(const TExportChoices &Choices);

// paver-render's options for the files of Choices, as its command line
// would give them, with the machine's threads; or why there are none.
std::variant<TRenderOptions, std::string> ExportOptions(const TExportChoices &Choices, const TMachine &Machine);

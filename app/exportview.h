#pragma once

#include "app/exportchoices.h"
#include "render/machine.h"
#include "render/renderrequest.h"
#include "tiles/tilegrid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A name the Export dialog shows beside a file's check box: greyed where
// that file is not chosen; its tool tip is the whole name.
struct TShownFileName {
    std::string Text;
    bool Enabled = false;

    friend bool operator==(const TShownFileName &, const TShownFileName &) = default;
};

// What the Export dialog shows of its choices, whichever widget set shows
// it.
struct TExportView {
    // Each kind's, in the order of MapKinds.
    std::vector<TShownFileName> MapNames;
    const TShownFileName &MapName(TMapKind Map) const;
    // The material's files, itself first, then the images it does not hold.
    TShownFileName MaterialNames;
    // Beside the size asked: the image's side, or the tiles' size for an
    // image's side.
    std::string SizeText;
    // The swatch's caption: the tile colour as #RRGGBB.
    std::string TileColorText;
    // Why the choices cannot be exported, in the dialog's words.
    std::optional<std::string> Problem;
    // The render of the choices, of the pavement shown; Export and Copy
    // command are enabled only with one.
    std::optional<TRenderRequest> Request;
};

// The view of Chosen, the material's container shown (chosen or not), for
// the seed's pavement Number on Machine.
TExportView ExportView(const TExportChoices &Chosen, TGltfContainer MaterialShown, const TMachine &Machine, std::uint32_t Seed,
    std::uint32_t Number);

// The largest tile size that Machine's memory allows for the files chosen,
// or none where the choices cannot be exported at any size.
std::optional<int> ExportTileSizeLimit(const TExportChoices &Chosen, const TMachine &Machine);

// The question that Export asks before it replaces the files of Request
// that exist already ("a.png is already there. Replace?"), or none.
std::optional<std::string> ReplaceQuestion(const TRenderRequest &Request);

// The last part of Path, as the dialog shows a file.
std::string ShownFileName(const std::string &Path);

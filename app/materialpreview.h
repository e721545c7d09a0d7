#pragma once

#include "app/previewmaker.h"
#include "platform/forms/paintbox.h"
#include "platform/runtime/bitmap.h"
#include "shading/lightdirection.h"
#include "shading/materialshader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TWindowCanvas;

// Lit pixels as 0xFFRRGGBB, row after row, in device pixels.
struct TLitImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    friend bool operator==(const TLitImage &, const TLitImage &) = default;
};

// A pavement's material lit, on its paint box, by a light that a drag on
// it moves, or the arrow keys (a drag of KeyStep pixels each; Home puts it
// back), from the upper left at first (DefaultLight). Its maps are made off
// the window thread whenever the pavement or its look changes; a drag only
// shades them again.
class TMaterialPreview {
public:
    // The side the pavement fills, in the window's units, once or 2 x 2;
    // the paint box is a unit wider on each side, for the frame.
    static constexpr int Side = 400;
    // A drag of DragRadius units takes the light from overhead to the
    // horizon.
    static constexpr double DragRadius = Side / 2.0;
    static constexpr int KeyStep = 10;

    explicit TMaterialPreview(TPaintBox &Box);
    TMaterialPreview(const TMaterialPreview &) = delete;
    TMaterialPreview &operator=(const TMaterialPreview &) = delete;

    // Shows Grid's tiles in Look (whatever its tile size), with the
    // occlusion or without, once or repeated 2 x 2. New maps are made where
    // these differ from those shown or being made; the maps shown stay
    // until they come.
    void Show(const TPavementLook &Look, const TTileGrid &Grid, std::uint32_t Seed, std::uint32_t Number, bool Occlusion, TPreviewTiling Tiling);
    // Drops the maps being made; the next Show asks for them again.
    void StopMaking();

    // Whether the maps shown are the last asked for, and what they are of:
    // the look at the tile size that fills the preview.
    bool Current() const { return FShown && FShown == FAsked; }
    const TPreviewAsk *ShownAsk() const { return FMaps ? &FShown->Ask : nullptr; }
    TPreviewTiling ShownTiling() const { return FMaps ? FShown->Tiling : TPreviewTiling::Once; }

    TLightDirection Light() const { return FLight; }
    void SetLight(TLightDirection Light);
    // The lit pixels shown; none before the first maps, or when they could
    // not be made, and then the problem shown instead.
    const TLitImage &Image() const { return FImage; }
    const std::string &Problem() const { return FProblem; }

private:
    struct TShownMaps {
        TPreviewAsk Ask;
        TPreviewTiling Tiling;
        friend bool operator==(const TShownMaps &, const TShownMaps &) = default;
    };

    void TakeMaps(std::shared_ptr<const TPreviewMaps> Maps);
    void ShowProblem(const std::string &Problem);
    void Reshade();

    void Paint(TWindowCanvas &Canvas);
    void MouseDown(int X, int Y);
    void MouseMove(int X, int Y);
    void MouseUp();
    bool KeyDown(TKey Key);

    TPaintBox &FBox;
    // What was asked for last, and what the maps shown (or the problem) are
    // of.
    std::optional<TShownMaps> FAsked, FShown;
    std::shared_ptr<const TPreviewMaps> FMaps;
    std::string FProblem;
    TLightDirection FLight = DefaultLight;
    // The light and the pointer at the press of a drag, while it lasts.
    std::optional<TLightDirection> FLightAtPress;
    int FPressedX = 0, FPressedY = 0;
    TLitImage FImage;
    // FImage as the canvas draws it.
    TBitmap FBitmap;
    // Last: its results come while the rest exists.
    TPreviewMaker FMaker;
};

/*
 * Shows a pavement's material lit on a paint box. Show works out the tile size that fills the
 * preview and hands the ask to a TPreviewMaker, whose callbacks TakeMaps and ShowProblem deliver
 * the maps or the reason they failed. FAsked and FShown record the last ask and what is shown, so
 * a repeated ask starts nothing. Reshade lights the maps into FImage and copies them into FBitmap,
 * which Paint centres. Drags and arrow keys change only the light, which leads to a new Reshade.
 */
#include "app/materialpreview.h"

#include "platform/forms/windowcanvas.h"

#include <algorithm>
#include <cmath>
#include <span>

TMaterialPreview::TMaterialPreview(TPaintBox &Box)
    : FBox(Box), FMaker([this](std::shared_ptr<const TPreviewMaps> Maps) { TakeMaps(std::move(Maps)); },
                     [this](const std::string &Problem) { ShowProblem(Problem); })
{
    FBox.SetCursor(TCursor::OpenHand);
    FBox.OnPaint = [this](TWindowCanvas &Canvas) { Paint(Canvas); };
    FBox.OnMouseDown = [this](int X, int Y) { MouseDown(X, Y); };
    FBox.OnMouseMove = [this](int X, int Y) { MouseMove(X, Y); };
    FBox.OnMouseUp = [this](int, int) { MouseUp(); };
    FBox.OnKeyDown = [this](TKey Key) { return KeyDown(Key); };
}

void TMaterialPreview::Show(const TPavementLook &Look, const TTileGrid &Grid, std::uint32_t Seed, std::uint32_t Number, bool Occlusion,
    TPreviewTiling Tiling)
{
    // One pixel of the maps to each device pixel: the tiles, copied across
    // and down, fill the preview's side.
    TPavementLook Shown = Look;
    Shown.Columns = Grid.Columns();
    Shown.Rows = Grid.Rows();
    // For example, with a ratio of 2, Copies giving 2 and a grid of 8 columns by 5 rows, 400 × 2 /
    // 2 / 8 gives 50 pixels a tile. The max with 1 avoids dividing by zero for an empty grid.
    const double Pixels = Side * FBox.DevicePixelRatio() / TMaterialShader::Copies(Tiling) / std::max({1, Shown.Columns, Shown.Rows});
    // Rounded, and at least 1, so 0.4 becomes 1.
    Shown.TileSize = std::max(1, static_cast<int>(std::lround(Pixels)));
    Shown.ImageSize.reset();
    TShownMaps Asked{{Shown, Grid, Seed, Number, Occlusion}, Tiling};
    // An unchanged ask leaves the maps being made to finish.
    if (Asked == FAsked)
        return;
    FAsked = Asked;
    // Asking again for what is shown drops the maps in the making, since those shown already fit.
    if (FAsked == FShown)
        FMaker.Cancel();
    else
        FMaker.Make(std::move(Asked.Ask));
}

void TMaterialPreview::StopMaking()
{
    FMaker.Cancel();
    // Current() then holds again, and a later Show of the dropped ask differs from FAsked, so it
    // is made once more.
    FAsked = FShown;
}

void TMaterialPreview::TakeMaps(std::shared_ptr<const TPreviewMaps> Maps)
{
    FMaps = std::move(Maps);
    // The maps are taken as those of the last ask.
    FShown = FAsked;
    FProblem.clear();
    Reshade();
}

void TMaterialPreview::ShowProblem(const std::string &Problem)
{
    FMaps.reset();
    FShown = FAsked;
    FProblem = "No preview: " + Problem;
    // Empty pixels make Paint write the problem instead.
    FImage = {};
    FBox.Invalidate();
}

void TMaterialPreview::SetLight(TLightDirection Light)
{
    FLight = Light;
    Reshade();
}

void TMaterialPreview::Reshade()
{
    // Before any maps, or after a problem, a light change only stores the light.
    if (!FMaps)
        return;
    // Copies comes from the tiling of the maps shown, not of the last ask.
    const int Copies = TMaterialShader::Copies(FShown->Tiling);
    FImage.Width = FMaps->Width * Copies;
    FImage.Height = FMaps->Height * Copies;
    // The product is taken in size_t so that it cannot overflow int.
    FImage.Pixels.resize(static_cast<std::size_t>(FImage.Width) * static_cast<std::size_t>(FImage.Height));
    const TMaterialMaps Maps{FMaps->Width, FMaps->Height, FMaps->Albedo, FMaps->Normals, FMaps->Roughness, FMaps->Occlusion};
    TMaterialShader(FLight).Shade(Maps, FShown->Tiling, FImage.Pixels);

    if (FBitmap.Width() != FImage.Width || FBitmap.Height() != FImage.Height) {
        FBitmap.SetWidth(FImage.Width);
        FBitmap.SetHeight(FImage.Height);
    }
    for (int Row = 0; Row < FImage.Height; ++Row) {
        // Each 0xFFRRGGBB pixel becomes three bytes, R, G and B, and its alpha is dropped.
        std::uint8_t *Out = FBitmap.ScanLine(Row);
        for (const std::uint32_t Pixel : std::span(FImage.Pixels).subspan(static_cast<std::size_t>(Row) * static_cast<std::size_t>(FImage.Width),
                 static_cast<std::size_t>(FImage.Width))) {
            *Out++ = static_cast<std::uint8_t>(Pixel >> 16);
            *Out++ = static_cast<std::uint8_t>(Pixel >> 8);
            *Out++ = static_cast<std::uint8_t>(Pixel);
        }
    }
    FBox.Invalidate();
}

void TMaterialPreview::Paint(TWindowCanvas &Canvas)
{
    if (FImage.Pixels.empty()) {
        Canvas.CentredText(FProblem);
        return;
    }
    const double Ratio = FBox.DevicePixelRatio();
    // Device pixels become window units: at a ratio of 2, an 800-pixel image spans 400 units,
    // centred in the box.
    const double Width = FImage.Width / Ratio, Height = FImage.Height / Ratio;
    const double Left = (FBox.Width() - Width) / 2, Top = (FBox.Height() - Height) / 2;
    Canvas.Draw(Left, Top, FBitmap, Ratio);
    // A frame, as around a picture: the pavement's edge is no joint; in
    // the highlight's colour while the keys move the light.
    Canvas.Frame(Left, Top, Width, Height, FBox.Focused());
}

void TMaterialPreview::MouseDown(int X, int Y)
{
    // A set FLightAtPress marks a drag in progress. Offsets are taken from the press, so the light
    // follows the whole drag rather than its last step.
    FLightAtPress = FLight;
    FPressedX = X;
    FPressedY = Y;
    FBox.SetCursor(TCursor::ClosedHand);
}

void TMaterialPreview::MouseMove(int X, int Y)
{
    // A move with no button pressed leaves the light as it is.
    if (!FLightAtPress)
        return;
    // A drag across half the preview takes the light from overhead to the
    // horizon.
    SetLight(DraggedLight(*FLightAtPress, X - FPressedX, Y - FPressedY, DragRadius));
}

void TMaterialPreview::MouseUp()
{
    if (!FLightAtPress)
        return;
    // Release ends the drag, so later moves no longer change the light.
    FLightAtPress.reset();
    FBox.SetCursor(TCursor::OpenHand);
}

bool TMaterialPreview::KeyDown(TKey Key)
{
    // Each arrow acts as a drag of KeyStep units from the current light, and the handled keys
    // return true.
    switch (Key) {
    case TKey::Left:
        SetLight(DraggedLight(FLight, -KeyStep, 0, DragRadius));
        return true;
    case TKey::Right:
        SetLight(DraggedLight(FLight, KeyStep, 0, DragRadius));
        return true;
    case TKey::Up:
        SetLight(DraggedLight(FLight, 0, -KeyStep, DragRadius));
        return true;
    case TKey::Down:
        SetLight(DraggedLight(FLight, 0, KeyStep, DragRadius));
        return true;
    case TKey::Home:
        SetLight(DefaultLight);
        return true;
    }
    // Any other key is reported as not handled.
    return false;
}

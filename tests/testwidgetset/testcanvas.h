#pragma once

#include "platform/forms/windowcanvas.h"

#include <cstdint>
#include <string>
#include <vector>

// What was drawn on a canvas, in order of its kind.
struct TDrawing {
    struct TDrawnBitmap {
        double X, Y;
        int Width, Height;
        double PixelsPerUnit;
        // Its pixels as R, G, B bytes, row after row, without padding.
        std::vector<std::uint8_t> Pixels;
    };
    struct TFrame {
        double Left, Top, Width, Height;
        bool Highlight;
    };
    std::vector<TDrawnBitmap> Bitmaps;
    std::vector<TFrame> Frames;
    std::vector<std::string> Texts;
};

// A canvas that keeps a record of what was drawn on it.
class TTestCanvas : public TWindowCanvas {
public:
    explicit TTestCanvas(double DevicePixelRatio = 1) : FDevicePixelRatio(DevicePixelRatio) {}

    void Draw(int X, int Y, const TBitmap &Bitmap) override;
    void Draw(double X, double Y, const TBitmap &Bitmap, double PixelsPerUnit) override;
    double DevicePixelRatio() const override { return FDevicePixelRatio; }
    void Frame(double Left, double Top, double Width, double Height, bool Highlight) override;
    void CentredText(std::string_view Text) override { FDrawing.Texts.emplace_back(Text); }

    const TDrawing &Drawing() const { return FDrawing; }

private:
    double FDevicePixelRatio;
    TDrawing FDrawing;
};

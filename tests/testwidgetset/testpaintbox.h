#pragma once

#include "platform/forms/paintbox.h"
#include "tests/testwidgetset/testcanvas.h"
#include "tests/testwidgetset/testcontrol.h"

class TTestPaintBox : public TTestControl<TPaintBox> {
public:
    TTestPaintBox(TTestFormPeer &Form, const TControlDescription &Description, double DevicePixelRatio)
        : TTestControl(Form, Description), FDevicePixelRatio(DevicePixelRatio)
    {
    }

    int Width() const override { return Description().Width; }
    int Height() const override { return Description().Height; }
    double DevicePixelRatio() const override { return FDevicePixelRatio; }
    void Invalidate() override { ++FInvalidations; }
    void SetCursor(TCursor Cursor) override { FCursor = Cursor; }

    // A repaint: what OnPaint drew.
    TDrawing Paint();
    // The left button, as the user presses, drags and lets go; a press
    // takes the focus.
    void MouseDown(int X, int Y);
    void MouseMove(int X, int Y);
    void MouseUp(int X, int Y);
    // Whether OnKeyDown used the key.
    bool KeyDown(TKey Key);

    TCursor Cursor() const { return FCursor; }
    // The repaints asked for so far.
    int Invalidations() const { return FInvalidations; }

private:
    double FDevicePixelRatio;
    TCursor FCursor = TCursor::Default;
    int FInvalidations = 0;
};

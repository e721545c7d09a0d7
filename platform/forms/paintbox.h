#pragma once

#include "platform/forms/control.h"

#include <functional>

class TWindowCanvas;

// The keys a paint box tells of; the others go to the form.
enum class TKey { Left, Right, Up, Down, Home };
enum class TCursor { Default, OpenHand, ClosedHand };

// A surface that its form draws on, with the mouse's left button, the keys
// and the focus (it takes the focus by Tab and by a click). Coordinates are
// the window's units from its top-left corner.
class TPaintBox : public TControl {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Device pixels to each unit: 2 on a screen at 200 %.
    virtual double DevicePixelRatio() const = 0;
    // Asks for OnPaint soon, on the window thread.
    virtual void Invalidate() = 0;
    virtual void SetCursor(TCursor Cursor) = 0;

    std::function<void(TWindowCanvas &Canvas)> OnPaint;
    std::function<void(int X, int Y)> OnMouseDown, OnMouseMove, OnMouseUp;
    // Returns whether it used the key.
    std::function<bool(TKey Key)> OnKeyDown;
};

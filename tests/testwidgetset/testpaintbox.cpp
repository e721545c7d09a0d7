/*
 * Plays paint, mouse and key events into a paint box's handlers through Fire. Only a press checks
 * that the box is usable and takes the focus; moves and releases reach their handlers regardless.
 */
#include "tests/testwidgetset/testpaintbox.h"

TDrawing TTestPaintBox::Paint()
{
    TTestCanvas Canvas(FDevicePixelRatio);
    if (OnPaint)
        Fire([this, &Canvas] { OnPaint(Canvas); });
    return Canvas.Drawing();
}

void TTestPaintBox::MouseDown(int X, int Y)
{
    if (!Usable())
        return;
    SetFocus();
    if (OnMouseDown)
        Fire([this, X, Y] { OnMouseDown(X, Y); });
}

void TTestPaintBox::MouseMove(int X, int Y)
{
    if (OnMouseMove)
        Fire([this, X, Y] { OnMouseMove(X, Y); });
}

void TTestPaintBox::MouseUp(int X, int Y)
{
    if (OnMouseUp)
        Fire([this, X, Y] { OnMouseUp(X, Y); });
}

bool TTestPaintBox::KeyDown(TKey Key)
{
    bool Used = false;
    if (OnKeyDown)
        Fire([this, Key, &Used] { Used = OnKeyDown(Key); });
    // False when no handler is set.
    return Used;
}

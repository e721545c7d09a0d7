#pragma once

#include "platform/forms/formdescription.h"
#include "platform/forms/paintbox.h"
#include "platform/qt/qtcontrol.h"

#include <QWidget>

// A surface its form paints, taking the focus by Tab and by a click, and
// telling of the left button's drags and of the keys the form uses.
class TQtPaintBox : public TQtControl<QWidget, TPaintBox> {
public:
    TQtPaintBox(QWidget &Window, const TControlDescription &Description);

    int Width() const override { return width(); }
    int Height() const override { return height(); }
    double DevicePixelRatio() const override { return devicePixelRatioF(); }
    void Invalidate() override { update(); }
    void SetCursor(TCursor Cursor) override;

    QSize sizeHint() const override { return FDescribedSize; }

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;

private:
    // Runs a mouse handler with the event's place, where the left button
    // did it.
    void Tell(QMouseEvent *Event, const std::function<void(int X, int Y)> &Handler);

    QSize FDescribedSize;
};

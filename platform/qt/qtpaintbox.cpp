/*
 * Gives the form a painted surface: each paint event wraps a QPainter in a canvas for OnPaint, and
 * left-button presses, drags and releases and five navigation keys are passed to the form's
 * handlers, places in widget units.
 */
#include "platform/qt/qtpaintbox.h"

#include "platform/qt/qtcanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <optional>

namespace {

// Only the keys the form handles map to a TKey; every other key yields nothing and is left to Qt.
std::optional<TKey> KeyOf(int QtKey)
{
    switch (QtKey) {
    case Qt::Key_Left:
        return TKey::Left;
    case Qt::Key_Right:
        return TKey::Right;
    case Qt::Key_Up:
        return TKey::Up;
    case Qt::Key_Down:
        return TKey::Down;
    case Qt::Key_Home:
        return TKey::Home;
    default:
        return std::nullopt;
    }
}

Qt::CursorShape ShapeOf(TCursor Cursor)
{
    switch (Cursor) {
    case TCursor::OpenHand:
        return Qt::OpenHandCursor;
    case TCursor::ClosedHand:
        return Qt::ClosedHandCursor;
    case TCursor::Default:
        break;
    }
    // The default cursor and any unlisted one are the arrow.
    return Qt::ArrowCursor;
}

} // namespace

TQtPaintBox::TQtPaintBox(QWidget &Window, const TControlDescription &Description)
    : TQtControl(&Window), FDescribedSize(Description.Width, Description.Height)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TQtPaintBox::SetCursor(TCursor Cursor)
{
    setCursor(ShapeOf(Cursor));
}

void TQtPaintBox::paintEvent(QPaintEvent *)
{
    // The canvas refers to this painter, so it is valid only during this paint event.
    QPainter Painter(this);
    TQtCanvas Canvas(Painter, *this);
    if (OnPaint)
        Notify([this, &Canvas] { OnPaint(Canvas); });
}

void TQtPaintBox::Tell(QMouseEvent *Event, const std::function<void(int X, int Y)> &Handler)
{
    if (!Handler)
        return;
    // Qt gives a fractional place; toPoint rounds it to whole widget units.
    const QPoint At = Event->position().toPoint();
    Notify([&Handler, At] { Handler(At.x(), At.y()); });
}

void TQtPaintBox::mousePressEvent(QMouseEvent *Event)
{
    // Other buttons keep Qt's own handling.
    if (Event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(Event);
    Tell(Event, OnMouseDown);
}

void TQtPaintBox::mouseMoveEvent(QMouseEvent *Event)
{
    // Moves without the left button held are no drag and are not reported.
    if (!(Event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(Event);
    Tell(Event, OnMouseMove);
}

void TQtPaintBox::mouseReleaseEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(Event);
    Tell(Event, OnMouseUp);
}

void TQtPaintBox::keyPressEvent(QKeyEvent *Event)
{
    const std::optional<TKey> Key = KeyOf(Event->key());
    bool Used = false;
    // Used stays false when no handler runs, as for keys outside KeyOf, so Qt then handles the key
    // as usual.
    if (Key && OnKeyDown)
        Notify([this, &Used, Key] { Used = OnKeyDown(*Key); });
    if (!Used)
        QWidget::keyPressEvent(Event);
}

#include "app/materialpreview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <span>

TMaterialPreview::TMaterialPreview(QWidget *Parent) : QWidget(Parent), FMaker(new TPreviewMaker(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::OpenHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Drag, or press the arrow keys, to move the light; Home puts it back"));
    connect(FMaker, &TPreviewMaker::Made, this, &TMaterialPreview::TakeMaps);
    connect(FMaker, &TPreviewMaker::Failed, this, &TMaterialPreview::ShowProblem);
}

QSize TMaterialPreview::sizeHint() const
{
    // The pavement, and its frame around it.
    return {Side + 2, Side + 2};
}

void TMaterialPreview::Show(const TPavementLook &Look, const TTileGrid &Grid, std::uint32_t Seed, std::uint32_t Number, bool Occlusion,
    TPreviewTiling Tiling)
{
    // One pixel of the maps to each device pixel: the tiles, copied across
    // and down, fill the preview's side.
    TPavementLook Shown = Look;
    Shown.Columns = Grid.Columns();
    Shown.Rows = Grid.Rows();
    const double Pixels = Side * devicePixelRatioF() / TMaterialShader::Copies(Tiling) / std::max({1, Shown.Columns, Shown.Rows});
    Shown.TileSize = std::max(1, static_cast<int>(std::lround(Pixels)));
    Shown.ImageSize.reset();
    TShownMaps Asked{{Shown, Grid, Seed, Number, Occlusion}, Tiling};
    if (Asked == FAsked)
        return;
    FAsked = Asked;
    if (FAsked == FShown)
        FMaker->Cancel();
    else
        FMaker->Make(std::move(Asked.Ask));
}

void TMaterialPreview::StopMaking()
{
    FMaker->Cancel();
    FAsked = FShown;
}

void TMaterialPreview::TakeMaps(std::shared_ptr<const TPreviewMaps> Maps)
{
    FMaps = std::move(Maps);
    FShown = FAsked;
    FProblem.clear();
    Reshade();
}

void TMaterialPreview::ShowProblem(const QString &Problem)
{
    FMaps.reset();
    FShown = FAsked;
    FProblem = QStringLiteral("No preview: ") + Problem;
    FImage = QImage();
    update();
    emit Shaded();
}

void TMaterialPreview::SetLight(TLightDirection Light)
{
    FLight = Light;
    Reshade();
}

void TMaterialPreview::Reshade()
{
    if (!FMaps)
        return;
    const int Copies = TMaterialShader::Copies(FShown->Tiling);
    const int Width = FMaps->Width * Copies, Height = FMaps->Height * Copies;
    if (FImage.width() != Width || FImage.height() != Height)
        FImage = QImage(Width, Height, QImage::Format_RGB32);
    FImage.setDevicePixelRatio(devicePixelRatioF());
    // RGB32 rows are whole 32-bit words, so they hold no padding.
    const std::span Pixels(reinterpret_cast<std::uint32_t *>(FImage.bits()), static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
    const TMaterialMaps Maps{FMaps->Width, FMaps->Height, FMaps->Albedo, FMaps->Normals, FMaps->Roughness, FMaps->Occlusion};
    TMaterialShader(FLight).Shade(Maps, FShown->Tiling, Pixels);
    update();
    emit Shaded();
}

void TMaterialPreview::paintEvent(QPaintEvent *)
{
    QPainter Painter(this);
    if (FImage.isNull()) {
        Painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, FProblem);
        return;
    }
    const QSizeF Shown = FImage.deviceIndependentSize();
    const QRectF Place(QPointF((width() - Shown.width()) / 2, (height() - Shown.height()) / 2), Shown);
    Painter.drawImage(Place.topLeft(), FImage);
    // A frame, as around a picture: the pavement's edge is no joint; in
    // the highlight's colour while the keys move the light.
    Painter.setPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Dark));
    Painter.drawRect(Place.adjusted(-0.5, -0.5, 0.5, 0.5));
}

void TMaterialPreview::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(Event);
    FLightAtPress = FLight;
    FPressedAt = Event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
}

void TMaterialPreview::mouseMoveEvent(QMouseEvent *Event)
{
    if (!FLightAtPress)
        return QWidget::mouseMoveEvent(Event);
    // A drag across half the preview takes the light from overhead to the
    // horizon.
    const QPoint Drag = Event->position().toPoint() - FPressedAt;
    SetLight(DraggedLight(*FLightAtPress, Drag.x(), Drag.y(), DragRadius));
}

void TMaterialPreview::mouseReleaseEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton || !FLightAtPress)
        return QWidget::mouseReleaseEvent(Event);
    FLightAtPress.reset();
    setCursor(Qt::OpenHandCursor);
}

void TMaterialPreview::keyPressEvent(QKeyEvent *Event)
{
    QPoint Step;
    switch (Event->key()) {
    case Qt::Key_Left:
        Step = {-KeyStep, 0};
        break;
    case Qt::Key_Right:
        Step = {KeyStep, 0};
        break;
    case Qt::Key_Up:
        Step = {0, -KeyStep};
        break;
    case Qt::Key_Down:
        Step = {0, KeyStep};
        break;
    case Qt::Key_Home:
        return SetLight(DefaultLight);
    default:
        return QWidget::keyPressEvent(Event);
    }
    SetLight(DraggedLight(FLight, Step.x(), Step.y(), DragRadius));
}

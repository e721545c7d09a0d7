#pragma once

#include "app/previewmaker.h"
#include "shading/lightdirection.h"
#include "shading/materialshader.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

// A pavement's material lit by a light that a drag on it moves, or the
// arrow keys (a drag of KeyStep pixels each; Home puts it back), from the
// upper left at first (DefaultLight). Its maps are made off the GUI thread
// whenever the pavement or its look changes; a drag only shades them again.
class TMaterialPreview : public QWidget {
    Q_OBJECT

public:
    // The side the pavement fills, in the widget's pixels, once or 2 x 2.
    static constexpr int Side = 400;
    // A drag of DragRadius pixels takes the light from overhead to the
    // horizon.
    static constexpr double DragRadius = Side / 2.0;
    static constexpr int KeyStep = 10;

    explicit TMaterialPreview(QWidget *Parent = nullptr);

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
    // The lit pixels shown, in device pixels; null before the first maps.
    const QImage &Image() const { return FImage; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Each time the pixels shown change, and when the maps could not be
    // made.
    void Shaded();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;

private:
    struct TShownMaps {
        TPreviewAsk Ask;
        TPreviewTiling Tiling;
        friend bool operator==(const TShownMaps &, const TShownMaps &) = default;
    };

    void TakeMaps(std::shared_ptr<const TPreviewMaps> Maps);
    void ShowProblem(const QString &Problem);
    void Reshade();

    TPreviewMaker *FMaker;
    // What was asked for last, and what the maps shown (or the problem) are
    // of.
    std::optional<TShownMaps> FAsked, FShown;
    std::shared_ptr<const TPreviewMaps> FMaps;
    QString FProblem;
    TLightDirection FLight = DefaultLight;
    // The light and the pointer at the press of a drag, while it lasts.
    std::optional<TLightDirection> FLightAtPress;
    QPoint FPressedAt;
    QImage FImage;
};

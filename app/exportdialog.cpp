#include "app/exportdialog.h"

#include "app/exportview.h"
#include "app/imagefiledialog.h"
#include "renderoptions/requestcommandline.h"
#include "platform/runtime/colortext.h"
#include "render/machine.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QIntValidator>
#include <QPushButton>

#include <algorithm>

namespace {

QColor QColorOf(TGraphicsColor Color)
{
    return QColor(Red(Color), Green(Color), Blue(Color));
}

QString TextOf(const std::string &Text)
{
    return QString::fromStdString(Text);
}

void ShowFileName(QLabel &Label, const TShownFileName &Name)
{
    Label.setText(TextOf(Name.Text));
    Label.setToolTip(Label.text());
    Label.setEnabled(Name.Enabled);
}

TNormalConvention ConventionAt(int Index)
{
    return Index == 1 ? TNormalConvention::DirectX : TNormalConvention::OpenGl;
}

TGltfContainer ContainerAt(int Index)
{
    return Index == 1 ? TGltfContainer::Gltf : TGltfContainer::Glb;
}

} // namespace

TExportDialog::TExportDialog(QWidget *Parent) : QDialog(Parent), FMachine(ThisMachine())
{
    setupUi(this);
    ButtonBox->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Export"));
    const TExportChoices Defaults;
    TileSizeSpinBox->setValue(Defaults.Look.TileSize);
    ImageSideComboBox->setValidator(new QIntValidator(1, MaxImageSide, ImageSideComboBox));
    ImageSideComboBox->setCurrentText(QStringLiteral("2048"));
    ReliefSpinBox->setRange(MinRelief, MaxRelief);
    ReliefSpinBox->setValue(Defaults.Look.Normal.Relief);
    SurfaceRoughnessSpinBox->setValue(Defaults.Look.SurfaceRoughness);
    VariationSpinBox->setValue(Defaults.Look.Variation);
    MaterialCheckBox->setChecked(Defaults.Material.has_value());
    MaterialNameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    for (const TMapControls &Controls : MapControls()) {
        Controls.Chosen->setChecked(std::ranges::find(Defaults.Maps, Controls.Map) != Defaults.Maps.end());
        // A long name is cut short rather than widening the dialog past the
        // screen; the whole name is in its tool tip.
        Controls.Name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    ProblemLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ProblemLabel->setWordWrap(true);

    BrowseDialog = NewImageFileDialog(this, QStringLiteral("Export As"));
    // Export asks once for every file it would replace.
    BrowseDialog->setOption(QFileDialog::DontConfirmOverwrite);
    ColorDialog = new QColorDialog(this);
    ColorDialog->setWindowTitle(QStringLiteral("Tile Colour"));

    connect(BrowseButton, &QPushButton::clicked, this, &TExportDialog::BrowseButtonClick);
    CopyCommandButton->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(CopyCommandButton, &QPushButton::clicked, this, &TExportDialog::CopyCommandButtonClick);
    connect(TileColorButton, &QPushButton::clicked, this, &TExportDialog::TileColorButtonClick);
    connect(FileNameEdit, &QLineEdit::textChanged, this, &TExportDialog::LimitTileSize);
    for (const TMapControls &Controls : MapControls())
        connect(Controls.Chosen, &QCheckBox::toggled, this, &TExportDialog::LimitTileSize);
    connect(TileSizeSpinBox, &QSpinBox::valueChanged, this, &TExportDialog::ShowChoices);
    connect(SizeModeComboBox, &QComboBox::currentIndexChanged, this, &TExportDialog::ShowChoices);
    connect(ImageSideComboBox, &QComboBox::currentTextChanged, this, &TExportDialog::ShowChoices);
    connect(ConventionComboBox, &QComboBox::currentIndexChanged, this, &TExportDialog::ShowChoices);
    connect(ReliefSpinBox, &QDoubleSpinBox::valueChanged, this, &TExportDialog::ShowChoices);
    connect(SurfaceRoughnessSpinBox, &QDoubleSpinBox::valueChanged, this, &TExportDialog::ShowChoices);
    connect(VariationSpinBox, &QDoubleSpinBox::valueChanged, this, &TExportDialog::ShowChoices);
    connect(MaterialCheckBox, &QCheckBox::toggled, this, &TExportDialog::LimitTileSize);
    connect(MaterialComboBox, &QComboBox::currentIndexChanged, this, &TExportDialog::LimitTileSize);
    connect(TwoByTwoCheckBox, &QCheckBox::toggled, this, &TExportDialog::ShowChoices);
    ProposeIn(QDir::current());
}

void TExportDialog::ProposeIn(const QDir &Folder)
{
    FFolder = Folder.absolutePath();
    FMachine = ThisMachine();
    const QString Name = FileNameEdit->text().isEmpty() ? QString::fromUtf8(DefaultFileName.data(), static_cast<qsizetype>(DefaultFileName.size())) : QFileInfo(FileNameEdit->text()).fileName();
    const QString Path = QDir(FFolder).absoluteFilePath(Name);
    FileNameEdit->setText(Path);
    // Typing then renames the files, as in a file dialog.
    const QString Stem = QFileInfo(Path).completeBaseName();
    FileNameEdit->setSelection(static_cast<int>(Path.size() - QFileInfo(Path).fileName().size()), static_cast<int>(Stem.size()));
    LimitTileSize();
    FileNameEdit->setFocus();
}

std::vector<TExportDialog::TMapControls> TExportDialog::MapControls() const
{
    return {{TMapKind::Albedo, AlbedoCheckBox, AlbedoNameLabel}, {TMapKind::Height, HeightCheckBox, HeightNameLabel},
        {TMapKind::Normal, NormalCheckBox, NormalNameLabel}, {TMapKind::Roughness, RoughnessCheckBox, RoughnessNameLabel},
        {TMapKind::Occlusion, OcclusionCheckBox, OcclusionNameLabel}};
}

void TExportDialog::ShowPavement(const TTileGrid &Grid, std::uint32_t Seed, std::uint32_t Number)
{
    FGrid = Grid;
    FSeed = Seed;
    FPavementNumber = Number;
    PavementLabel->setText(QStringLiteral("seed %1, pavement %2").arg(Seed).arg(Number));
    ShowChoices();
}

void TExportDialog::CopyCommandButtonClick()
{
    if (FRequest)
        QGuiApplication::clipboard()->setText(QString::fromStdString(CommandLineOf(*FRequest)));
}

TExportChoices TExportDialog::Choices() const
{
    // A name typed alone is in the folder proposed; one without an
    // extension is a PNG, as Save As makes it. A folder's, typed with a
    // separator at its end or existing, stays a folder's, which the export
    // refuses, rather than naming a file beside it.
    const QString Typed = FileNameEdit->text();
    QString Name = QDir::cleanPath(QDir(FFolder).absoluteFilePath(Typed));
    if (Typed.endsWith(QLatin1Char('/')) || Typed.endsWith(QDir::separator()) || QFileInfo(Name).isDir())
        Name += QLatin1Char('/');
    else if (QFileInfo(Name).suffix().isEmpty())
        Name += QLatin1Char('.') + BrowseDialog->defaultSuffix();
    TExportChoices Chosen;
    Chosen.FileName = Name.toStdString();
    Chosen.Look.TileSize = TileSizeSpinBox->value();
    Chosen.Look.TileColor = FTileColor;
    Chosen.Maps.clear();
    Chosen.Look.Normal = {ConventionAt(ConventionComboBox->currentIndex()), ReliefSpinBox->value()};
    Chosen.Look.SurfaceRoughness = SurfaceRoughnessSpinBox->value();
    Chosen.Look.Variation = VariationSpinBox->value();
    if (MaterialCheckBox->isChecked())
        Chosen.Material = ContainerAt(MaterialComboBox->currentIndex());
    if (SizeModeComboBox->currentIndex() == 1) {
        const int Side = std::max(1, ImageSideComboBox->currentText().toInt());
        Chosen.Look.ImageSize = TImageSize{Side, Side};
    }
    for (const TMapControls &Controls : MapControls())
        if (Controls.Chosen->isChecked())
            Chosen.Maps.push_back(Controls.Map);
    return Chosen;
}

void TExportDialog::accept()
{
    if (!FRequest)
        return;
    if (const std::optional<std::string> Question = ReplaceQuestion(*FRequest);
        Question && QMessageBox::question(this, windowTitle(), TextOf(*Question)) != QMessageBox::Yes)
        return;
    QDialog::accept();
}

void TExportDialog::done(int Result)
{
    Preview->StopMaking();
    QDialog::done(Result);
}

void TExportDialog::BrowseButtonClick()
{
    BrowseDialog->selectFile(QDir(FFolder).absoluteFilePath(FileNameEdit->text()));
    if (BrowseDialog->exec() == QDialog::Accepted)
        FileNameEdit->setText(BrowseDialog->selectedFiles().constFirst());
}

void TExportDialog::TileColorButtonClick()
{
    ColorDialog->setCurrentColor(QColorOf(FTileColor));
    if (ColorDialog->exec() != QDialog::Accepted)
        return;
    const QColor Chosen = ColorDialog->currentColor();
    FTileColor = RGBToColor(static_cast<std::uint8_t>(Chosen.red()), static_cast<std::uint8_t>(Chosen.green()),
        static_cast<std::uint8_t>(Chosen.blue()));
    LimitTileSize();
}

void TExportDialog::LimitTileSize()
{
    if (const std::optional<int> Limit = ExportTileSizeLimit(Choices(), FMachine))
        TileSizeSpinBox->setMaximum(*Limit);
    ShowChoices();
}

void TExportDialog::ShowChoices()
{
    const TExportChoices Chosen = Choices();
    TExportView View = ExportView(Chosen, ContainerAt(MaterialComboBox->currentIndex()), FMachine, FSeed, FPavementNumber);
    for (const TMapControls &Controls : MapControls())
        ShowFileName(*Controls.Name, View.MapName(Controls.Map));
    ShowFileName(*MaterialNameLabel, View.MaterialNames);

    // The size asked for, and beside it the other.
    TileSizeSpinBox->setVisible(!Chosen.Look.ImageSize);
    ImageSideComboBox->setVisible(Chosen.Look.ImageSize.has_value());
    ImageSizeLabel->setText(TextOf(View.SizeText));

    QPixmap Swatch(24, 16);
    Swatch.fill(QColorOf(FTileColor));
    TileColorButton->setIcon(Swatch);
    TileColorButton->setText(TextOf(View.TileColorText));

    ProblemLabel->setText(TextOf(View.Problem.value_or(std::string())));
    ProblemLabel->setToolTip(ProblemLabel->text());
    ProblemLabel->setVisible(View.Problem.has_value());
    FRequest = std::move(View.Request);
    ButtonBox->button(QDialogButtonBox::Ok)->setEnabled(FRequest.has_value());
    CopyCommandButton->setEnabled(FRequest.has_value());

    // The material as written, whichever files are chosen but for the
    // occlusion, which only its map brings.
    if (FGrid.Columns() > 0)
        Preview->Show(Chosen.Look, FGrid, FSeed, FPavementNumber, OcclusionCheckBox->isChecked(),
            TwoByTwoCheckBox->isChecked() ? TPreviewTiling::TwoByTwo : TPreviewTiling::Once);
}

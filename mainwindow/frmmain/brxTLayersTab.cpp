/*
 * Builds the Layers page, a scrolling column of collapsible sections with the live view's display
 * settings. The constructor creates the page and the column, then fills one section after another
 * through the Add helpers, which name each control and give it its starting value. Those object
 * names are the link to other code: the lookup methods at the end search the column by name and
 * type. The overlay's file edit and the ISO pin label are also kept in fields of their own.
 */
#include "mainwindow/frmmain/brxTLayersTab.h"

#include "foundation/delphi/DelphiColor.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsTabSheet.h"
#include "foundation/widgets/brxTCollapsibleColumn.h"
#include "foundation/widgets/brxTColorTrackBar.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "foundation/widgets/brxTsCheckbox.h"

#include <QAction>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int TrackBarHeight = 43;

// A text's position is its index in the combo box, and AddCombo selects index 0, so the first
// entry of each list is also the starting choice.
const QStringList CropItems{QStringLiteral("Crop - Auto"), QStringLiteral("Crop - 4:3"), QStringLiteral("Crop - 16:9"),
                            QStringLiteral("Crop - 1.85:1"), QStringLiteral("Crop - 2.39:1")};
const QStringList RotationItems{QStringLiteral("Rotation - Auto"), QStringLiteral("Rotation - Level"),
                                QStringLiteral("Rotation - Counterclockwise"), QStringLiteral("Rotation - Clockwise"),
                                QStringLiteral("Rotation - Invert")};
const QStringList ChannelItems{QStringLiteral("Channel - Luminance"), QStringLiteral("Channel - Red"),
                               QStringLiteral("Channel - Green"), QStringLiteral("Channel - Blue")};
// This list has no Auto entry, so its indexes differ from those of RotationItems: Level is 0 here
// and 1 there. An index from one combo box must not be used for the other.
const QStringList OverlayRotationItems{QStringLiteral("Rotation - Level"), QStringLiteral("Rotation - Counterclockwise"),
                                       QStringLiteral("Rotation - Clockwise"), QStringLiteral("Rotation - Inverted")};

} // namespace

// A whole-number track bar: its range, starting value and title.
struct brxTLayersTab::TTrack
{
    const char *Name;
    int Min;
    int Max;
    // Must lie between Min and Max; AddTrack uses it as the starting value and as the default.
    int Initial;
    const char *Title;
};

// Members are initialised in the order the class declares them, so FSheet must stay declared
// before FScrollBox, which takes it as parent. FColumn has no parent until the scroll area
// receives it at the end.
brxTLayersTab::brxTLayersTab(QTabWidget *ATabs)
    : FSheet(new TsTabSheet(ATabs)), FScrollBox(new QScrollArea(FSheet)), FColumn(new QWidget)
{
    FSheet->setObjectName(QStringLiteral("tsLV"));
    ATabs->addTab(FSheet, QStringLiteral("Layers"));
    BRXTsSkinManager::SetSkinSection(FSheet, QStringLiteral("FORM"));
    FScrollBox->setObjectName(QStringLiteral("scbxLiveView"));
    // The column follows the width of the view, which suits the horizontal scroll bar being
    // switched off below.
    FScrollBox->setWidgetResizable(true);
    FScrollBox->setFrameShape(QFrame::NoFrame);
    FScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *outer = new QVBoxLayout(FSheet);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(FScrollBox);
    // This layout must exist before the first AddSection, which fetches it from FColumn and
    // appends to it.
    auto *column = new QVBoxLayout(FColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const auto colour = [](int ARed, int AGreen, int ABlue) { return int(delphi::RGB(ARed, AGreen, ABlue)); };

    // The variable s is the section being filled and is reused for each new one; controls are
    // added to it in the order of the calls.
    brxTCollapsibleColumn *s = AddSection("ccLVImage", "Image");
    AddCheck(s, "cbLVIimageEnabled", "Visible", true);
    AddCheck(s, "cbLVIimageGrayscale", "Show as Grayscale", false);
    AddCheck(s, "cbLVIimageSave", "Save on capture", false);
    AddCheck(s, "cbLVImageCopystandMode", "Copystand Mode", false);
    AddCheck(s, "cbLVIimageInvert", "Show as Positive", false);
    AddCheck(s, "cbLVIimageAngle", "Show Angle", false);
    AddCheck(s, "cbLVIimageBackground", "Show Background Color", true);
    AddColor(s, "tbLVImageBackgroundColor", "Background Color", colour(0, 0, 0));
    AddTrack(s, {"tbLVImageOpacity", 0, 255, 255, "Opacity = %s"});
    AddCombo(s, "gbLVImageCrop", CropItems);
    AddCombo(s, "gbLVImageRotationOverride", RotationItems);

    s = AddSection("gbLVFocusBox", "Focus - Box");
    AddTrack(s, {"tbLVBoxBorderSize", 1, 8, 2, "Thickness = %s"});
    AddTrack(s, {"tbLVBoxOpacity", 0, 255, 255, "Opacity = %s"});
    AddCheck(s, "cbLVBoxVisible", "Visible", true);

    s = AddSection("ccLVFocusStep", "Focus - Step");
    // The two ranges are shifted by one, so a larger coarse step exists for every fine step: with
    // Fine at 998, Coarse can still be 999.
    AddTrack(s, {"tbLVFocusStepFine", 1, 998, 50, "Fine = %s"});
    AddTrack(s, {"tbLVFocusStepCoarse", 2, 999, 300, "Coarse = %s"});

    s = AddSection("ccLVFocusPeaking", "Focus - Peaking");
    AddCheck(s, "cbLVFocusPeakingVisible", "Visible", false);
    AddColor(s, "imLVFocusPeakingColor", "Color", colour(255, 255, 0));
    AddTrack(s, {"tbLVFocusPeakingOpacity", 0, 255, 255, "Opacity = %s"});
    AddTrack(s, {"tbLVFocusPeakingThreshold", 0, 100, 100, "Threshold = %s"});

    s = AddSection("ccLVGrid", "Grid");
    AddCheck(s, "cbLVGridVisible", "Visible", false);
    AddColor(s, "imLVGridColor", "Color", colour(0, 0, 0));
    AddTrack(s, {"tbLVGridOpacity", 0, 255, 255, "Opacity = %s"});
    AddTrack(s, {"tbLVGridVert", 1, 9, 2, "Vertical Lines = %s"});
    AddTrack(s, {"tbLVGridHoriz", 1, 9, 2, "Horizontal Lines = %s"});

    // The two exposure sections: names, captions and starting values.
    struct TBand
    {
        // The rows below fill these by position. The texts share one type, so two swapped names
        // would still compile and give a control the wrong name or title.
        const char *Section, *Title, *Visible, *Color, *Opacity, *Min, *Max, *Channel, *MinTitle, *MaxTitle;
        int ColorValue, MinValue, MaxValue;
    };
    // Going by the captions, the starting values put a level of 100 in the inner band (75 to 180)
    // and 252 in the outer one (below 5 or above 250), while 200 falls in neither.
    const TBand bands[] = {
        {"gbLVExpInner", "Exposure - Inner", "cbLVExpInnerVisible", "imLVExpInnerColor", "tbLVExpInnerOpacity",
         "tbLVExpInnerMin", "tbLVExpInnerMax", "gbLVExpInnerChannel", "Show between %s", "and %s", colour(0, 128, 0),
         75, 180},
        {"gbLVExpOuter", "Exposure - Outer", "cbLVExpOuterVisible", "imLVExpOuterColor", "tbLVExpOuterOpacity",
         "tbLVExpOuterMin", "tbLVExpOuterMax", "gbLVExpOuterChannel", "Show less than %s", "and greater than %s",
         colour(128, 0, 0), 5, 250},
    };
    for (const TBand &band : bands) {
        s = AddSection(band.Section, band.Title);
        AddCheck(s, band.Visible, "Visible", false);
        AddColor(s, band.Color, "Color", band.ColorValue);
        AddTrack(s, {band.Opacity, 0, 255, 200, "Opacity = %s"});
        // The lower limit stops at 254 and the upper one starts at 1, so either bar at its end
        // leaves the other a value beyond it.
        AddTrack(s, {band.Min, 0, 254, band.MinValue, band.MinTitle});
        AddTrack(s, {band.Max, 1, 255, band.MaxValue, band.MaxTitle});
        AddCombo(s, band.Channel, ChannelItems);
    }

    s = AddSection("gbLVLabels", "Labels");
    AddColor(s, "imLVLabelColor", "Text Color", colour(255, 255, 255));
    AddTrack(s, {"tbLVLabelOpacity", 0, 255, 125, "Background Opacity = %s"});

    s = AddSection("gbLVISOPinning", "ISO Pinning");
    AddISOPinLabel(s);
    AddCheck(s, "cbISOPin", "Enable", false, "Enable ISO pinning to brighten live view when in manual mode.");
    AddTrack(s, {"tbISOPin", 0, 255, 0, "Live view is now showing at ISO %s"});

    s = AddSection("gbLVOverlay", "Overlay");
    AddCheck(s, "cbLVOVerlayVisible", "Visible", false);
    AddTrack(s, {"tbLVOverlayOpacity", 0, 255, 127, "Opacity = %s"});
    AddFileEdit(s);
    AddCombo(s, "cbLVOverlayRotation", OverlayRotationItems);

    // The stretch comes after the last section and takes the spare height, which keeps collapsed
    // sections together at the top.
    column->addStretch(1);
    // The scroll area takes ownership of the column here. Qt wants the widget's layout in place
    // before this call, so it comes last.
    FScrollBox->setWidget(FColumn);
}

brxTCollapsibleColumn *brxTLayersTab::AddSection(const char *AName, const char *ATitle)
{
    auto *section = new brxTCollapsibleColumn(FColumn);
    section->setObjectName(QLatin1String(AName));
    section->SetTitleText(QLatin1String(ATitle));
    static_cast<QVBoxLayout *>(FColumn->layout())->addWidget(section);
    // Records the names in the order the sections are created, which is also their order on the
    // page.
    FSectionNames << section->objectName();
    return section;
}

void brxTLayersTab::AddCheck(brxTCollapsibleColumn *ASection, const char *AName, const char *ACaption, bool AChecked,
                             const char *AHint)
{
    auto *box = ASection->Add(new brxTsCheckbox(QLatin1String(ACaption)));
    box->setObjectName(QLatin1String(AName));
    box->setChecked(AChecked);
    if (AHint)
        box->setToolTip(QLatin1String(AHint));
}

void brxTLayersTab::AddTrack(brxTCollapsibleColumn *ASection, const TTrack &ATrack)
{
    auto *bar = new brxTTrackBar;
    bar->setObjectName(QLatin1String(ATrack.Name));
    bar->setFixedHeight(TrackBarHeight);
    // Events are held back while the range and the value are set, so building the bar isn't
    // reported as a change.
    bar->SetSuppressEvents(true);
    // Two steps per two units: one position per whole number.
    bar->SetGradations(2);
    bar->SetMaxVal(float(ATrack.Max));
    bar->SetMinVal(float(ATrack.Min));
    bar->SetNumberFormat(QStringLiteral("0"));
    bar->SetTitleText(QLatin1String(ATrack.Title));
    bar->SetTitleTextAlignment(Qt::AlignHCenter);
    // Set after the range, so that the value meets the final limits and not those the bar was
    // created with.
    bar->SetVal(float(ATrack.Initial));
    bar->SetDefaultVal(float(ATrack.Initial));
    bar->SetShowButton(false);
    bar->SetSuppressEvents(false);
    ASection->Add(bar);
}

void brxTLayersTab::AddColor(brxTCollapsibleColumn *ASection, const char *AName, const char *ATitle, int AColor)
{
    auto *bar = new brxTColorTrackBar;
    bar->setObjectName(QLatin1String(AName));
    bar->SetTitleText(QLatin1String(ATitle));
    bar->SetSelectedColor(AColor);
    // The starting colour is also the default, so both begin equal.
    bar->SetDefaultColor(AColor);
    ASection->Add(bar);
}

void brxTLayersTab::AddCombo(brxTCollapsibleColumn *ASection, const char *AName, const QStringList &AItems)
{
    auto *combo = new TsComboBox;
    combo->setObjectName(QLatin1String(AName));
    combo->addItems(AItems);
    combo->setCurrentIndex(0);
    ASection->Add(combo);
}

void brxTLayersTab::AddFileEdit(brxTCollapsibleColumn *ASection)
{
    FFileEdit = ASection->Add(new TsEdit);
    FFileEdit->setObjectName(QStringLiteral("edtLVFile"));
    // QLineEdit applies this limit to text set by the program as well, so it also covers a path
    // chosen in the dialog below.
    FFileEdit->setMaxLength(MaxFileNameLength);
    FFileEdit->setPlaceholderText(QLatin1String(FilePlaceholder));
    QAction *browse = FFileEdit->addAction(FFileEdit->style()->standardIcon(QStyle::SP_DirOpenIcon),
                                           QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("actLVFileBrowse"));
    // The edit is the connection's context and its pointer is copied into the lambda, so the
    // handler doesn't depend on this object and the connection ends with the edit. An empty result
    // from the dialog leaves the text as it was.
    QObject::connect(browse, &QAction::triggered, FFileEdit, [edit = FFileEdit] {
        if (const std::optional<QString> chosen =
                DlgOpenFile(TranslateText(QLatin1String(FileCaption)), edit->text(), QLatin1String(FileFilter)))
            edit->setText(*chosen);
    });
}

void brxTLayersTab::AddISOPinLabel(brxTCollapsibleColumn *ASection)
{
    FISOPinLabel = ASection->Add(new TsLabel(QStringLiteral("Images will be captured at x ISO")));
    FISOPinLabel->setObjectName(QStringLiteral("lblISOPinVal"));
    FISOPinLabel->setToolTip(
        QStringLiteral("Current pinned ISO.  The next shot captured will be at this value."));
    // The text holds only an x where the ISO value belongs, so the label starts hidden.
    FISOPinLabel->hide();
}

QCheckBox *brxTLayersTab::CheckBox(const QString &AName) const
{
    // The search goes through all levels below the column and needs the exact name, including odd
    // spellings such as cbLVIimageEnabled or cbLVOVerlayVisible. No match gives a null pointer.
    return FColumn->findChild<QCheckBox *>(AName);
}

brxTTrackBar *brxTLayersTab::TrackBar(const QString &AName) const
{
    return FColumn->findChild<brxTTrackBar *>(AName);
}

brxTColorTrackBar *brxTLayersTab::ColorBar(const QString &AName) const
{
    // The prefix doesn't tell the kind of bar: tbLVImageBackgroundColor is a colour bar and is
    // found here.
    return FColumn->findChild<brxTColorTrackBar *>(AName);
}

QComboBox *brxTLayersTab::Combo(const QString &AName) const
{
    // Some combo boxes share the gb prefix with sections, such as gbLVImageCrop, so the type asked
    // for matters as much as the name.
    return FColumn->findChild<QComboBox *>(AName);
}

brxTCollapsibleColumn *brxTLayersTab::Section(const QString &AName) const
{
    // Takes a name as recorded in FSectionNames.
    return FColumn->findChild<brxTCollapsibleColumn *>(AName);
}

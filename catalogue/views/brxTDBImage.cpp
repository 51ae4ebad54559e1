/*
 * Shows the current dataset row on one of three stacked pages: picture, loading panel or movie.
 * DataChange draws the stored preview at once and then, directly or through FLoadTimer, has Reload
 * start a full image load or open the movie. The loader answers later by signals; FMacroTask holds
 * the number of the one load still wanted, and IsAwaited turns away answers to others. The
 * magnifier is a layer over the same bitmap, with its frame in picture pixels, and mouse moves
 * feed the linked histogram with the pixel under the pointer.
 */
#include "catalogue/views/brxTDBImage.h"

#include "camera/core/TThreadJpeg.h"
#include "catalogue/views/BRXGR32ImageViewSession.h"
#include "catalogue/views/brxTExternalEditor.h"
#include "catalogue/views/brxTHistogramReadout.h"
#include "catalogue/views/brxTImageRotation.h"
#include "catalogue/views/brxTMagnifierLayer.h"
#include "catalogue/views/brxTMonitorMetrics.h"
#include "catalogue/views/brxTMoviePanel.h"
#include "foundation/delphi/DelphiColor.h"
#include "foundation/delphi/DelphiDateTime.h"
#include "foundation/settings/TSettings.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TsButton.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TImgView32.h"
#include "platform/gfx32/brxTLanczosResampler.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QImageReader>
#include <QBuffer>
#include <QMenu>
#include <QMetaMethod>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// One toolbar button. The table must follow the order of the tb constants, since CreateToolbar
// stores the button made from entry i in FToolButtons[i].
struct TToolButtonInfo
{
    const char *FCaption;
    const char *FName;
    int FWidth;
    const char *FHint;
    int FSpaceAfter;
};

const TToolButtonInfo ToolButtons[brxTDBImage::tbCount] = {
    {"Rot -", "btnRotCCW", 61, "Rotate Counter-clockwise", 0},
    {"Rot +", "btnRotCW", 61, "Rotate Clockwise", 12},
    {"Magnifier", "btnMagnifier", 92,
     "Toggle Magnifier (You can also double-click on the image to toggle the magnifier and use the mousewheel to "
     "control the magnification).",
     0},
    {"x1", "btnMagnifierLevel1", 38, "Magnifier Level 1", 0},
    {"x2", "btnMagnifierLevel2", 38, "Magnifier Level 2", 0},
    {"x3", "btnMagnifierLevel3", 38, "Magnifier Level 3", 0},
    {"x4", "btnMagnifierLevel4", 38, "Magnifier Level 4", 0},
    {"x5", "btnMagnifierLevel5", 38, "Magnifier Level 5", 12},
    {"Edit", "btnEdit", 46, "Edit in external application", 12},
    {"Viewer", "btnViewer", 66, "Show image in viewer", 0},
};

// One entry of the popup menu. Entry i becomes FMenuItems[i], so the table must follow the order
// of the mi constants. Separators take an index as well, which lets SetShowToolbar hide the last
// one together with the toolbar item.
struct TMenuItemInfo
{
    const char *FCaption; // "-": a separator
    const char *FName;
};

const TMenuItemInfo MenuItems[brxTDBImage::miCount] = {
    {"Rotate +90 degrees", "miRotateCW"},
    {"Rotate -90 degrees", "miRotateCCW"},
    {"-", "miSeparator1"},
    {"Toggle Magnifier", "miMagnifier"},
    {"Magnifier - Level 1", "miMagnifierLevel1"},
    {"Magnifier - Level 2", "miMagnifierLevel2"},
    {"Magnifier - Level 3", "miMagnifierLevel3"},
    {"Magnifier - Level 4", "miMagnifierLevel4"},
    {"Magnifier - Level 5", "miMagnifierLevel5"},
    {"-", "miSeparator2"},
    {"Edit in External Editor", "miEdit"},
    {"Sync to Viewer", "miSyncViewer"},
    {"Show in Browser", "miShowInBrowser"},
    {"-", "miSeparator3"},
    {"Toggle Path", "miTogglePath"},
    {"Toggle Toolbar", "miToggleToolbar"},
};

// The items that need a row to act on.
constexpr brxTDBImage::TMenuItem RowMenuItems[] = {
    brxTDBImage::miRotateCW, brxTDBImage::miRotateCCW, brxTDBImage::miMagnifier, brxTDBImage::miLevel1,
    brxTDBImage::miLevel2,   brxTDBImage::miLevel3,    brxTDBImage::miLevel4,    brxTDBImage::miLevel5,
    brxTDBImage::miEdit,     brxTDBImage::miSyncViewer, brxTDBImage::miShowInBrowser,
};

// The editor command line of each file type.
struct TEditorCommand
{
    const char *FExt;
    // A pointer to member, so the table can stay constant while ApplyEditorSettings changes the
    // command lines it leads to.
    QString brxTDBImage::*FCommandLine;
};

const TEditorCommand EditorCommands[] = {
    {"jpg", &brxTDBImage::FEditorJPGAppCommandLine},
    {"nef", &brxTDBImage::FEditorNEFAppCommandLine},
    {"cr2", &brxTDBImage::FEditorCR2AppCommandLine},
};

// Tries the JPEG decoder first and then the formats QImageReader knows; the result is null when
// both fail. The lock is declared after the decoder and is therefore released before the decoder
// is destroyed.
QImage DecodePreview(const QByteArray &ABytes)
{
    TThreadJpeg jpeg;
    const std::lock_guard lock(jpeg);
    if (jpeg.LoadFromData(ABytes))
        return jpeg.Bitmap();
    QBuffer buffer;
    buffer.setData(ABytes);
    // The reader opens the buffer itself, read-only, when it is not open yet.
    QImageReader reader(&buffer);
    reader.setAutoTransform(false); // the preview is stored upright
    return reader.read();
}

} // namespace

// FSelection is built on the layers of FImage, so FImage has to be declared before it in the
// class.
brxTDBImage::brxTDBImage(QWidget *AParent)
    : TsPanel(AParent), FImage(new TImgView32(this)),
      FSelection(FImage->Layers(), QSizeF(MagnifierMinSize, MagnifierMinSize))
{
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateToolbar();
    layout->addWidget(FToolbar);

    FImage->setObjectName(QStringLiteral("ImgView"));
    FImage->SetScaleMode(TScaleMode::smResize);
    FImage->SetCentered(true);
    FImage->Bitmap().SetResampler(std::make_unique<brxTLanczosResampler>());
    // The message stage draws over the picture, under the layers.
    FImage->PaintStages().insert(FImage->PaintStages().begin() + 2, {PST_CUSTOM});
    FImage->setContextMenuPolicy(Qt::CustomContextMenu);
    FPathLayer = new BRXGR32ImageViewSession(&FImage->Layers());
    FPathLayer->SetHideLayers(true);

    FMoviePanel = new brxTMoviePanel(this);
    FMoviePanel->AdjustScale(brxTMonitorMetrics::PixelsPerInch(this));
    FLoadingPanel = new TsPanel(this);
    FLoadingPanel->setObjectName(QStringLiteral("pnlLoadingMovie"));
    FLoadingPanel->SetCaption(QStringLiteral("Loading Movie..."));
    FLoadingPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont loadingFont = font();
    // pointSize is -1 for a font sized in pixels; the lower bound keeps the result at 7 or more. A
    // font of 9 points gives 15.
    loadingFont.setPointSize(std::max(1, loadingFont.pointSize()) + 6);
    FLoadingPanel->setFont(loadingFont);

    auto *pages = new QWidget(this);
    FStack = new QStackedLayout(pages);
    // The pages must be added in the order of the view modes, because SetMode uses the mode as the
    // page index.
    FStack->addWidget(FImage);       // vmImage
    FStack->addWidget(FLoadingPanel); // vmLoading
    FStack->addWidget(FMoviePanel);   // vmMovie
    layout->addWidget(pages, 1);
    // The actions have to exist before the first UpdateEnabling at the end of this constructor,
    // which sets their state.
    CreatePopupMenu();

    FDataLink.SetFieldName(QStringLiteral("PREVIEW"));
    connect(&FDataLink, &brxTDataLink::DataChange, this, &brxTDBImage::DataChange);

    FLoadTimer.setSingleShot(true);
    FLoadTimer.setInterval(FDelay);
    connect(&FLoadTimer, &QTimer::timeout, this, &brxTDBImage::Reload);
    // Each mouse move starts this timer again, so the extra repaint comes only when the pointer
    // has rested for MagnifierDelayMs.
    FMagnifierTimer.setSingleShot(true);
    FMagnifierTimer.setInterval(MagnifierDelayMs);
    connect(&FMagnifierTimer, &QTimer::timeout, FImage, &TImgView32::Changed);

    connect(&FLoader, &brxTFullImageLoader::Loaded, this, &brxTDBImage::LoaderLoaded);
    connect(&FLoader, &brxTFullImageLoader::Failed, this, &brxTDBImage::LoaderFailed);
    connect(&FLoader, &brxTFullImageLoader::Ended, this, &brxTDBImage::LoaderEnded);
    connect(FMoviePanel, &brxTMoviePanel::Loaded, this, [this] { SetMode(vmMovie); });
    connect(FMoviePanel, &brxTMoviePanel::LoadFailed, this, [this](const QString &AError) {
        // Back to the picture page first: the message is painted on FImage and would be hidden
        // behind the loading panel.
        SetMode(vmImage);
        ShowImageMessage(AError.isEmpty() ? QStringLiteral("The movie cannot be played.") : AError);
    });

    connect(FImage, &TImgView32::OnPaintStage, this, &brxTDBImage::ImagePaintStage);
    connect(FImage, &TImgView32::OnMouseDown, this, &brxTDBImage::ImageMouseDown);
    connect(FImage, &TImgView32::OnMouseMove, this, &brxTDBImage::ImageMouseMove);
    connect(FImage, &TImgView32::OnMouseLeave, this, &brxTDBImage::ImageMouseLeave);
    connect(FImage, &TImgView32::OnClick, this, [this] { FImage->setFocus(); });
    connect(FImage, &TImgView32::OnDblClick, this, [this] { SetMagnifierShow(!FMagnifierShow); });
    connect(FImage, &TImgView32::OnMouseWheel, this, [this](TShiftState, int ADelta, QPoint, bool &AHandled) {
        MouseWheel(ADelta);
        AHandled = true;
    });
    connect(FImage, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &APos) { FPopupMenu->popup(FImage->mapToGlobal(APos)); });
    FSelection.SetOnResizing([this](const TFloatRect &AOld, TFloatRect &ANew, TRubberbandLayer::TDragState AState,
                                    TShiftState AShift) { MagnifierResizing(AOld, ANew, AState, AShift); });
    UpdateEnabling();
}

// Members are destroyed after this body, and child widgets such as FImage later still, by the base
// class. Timers, player, data link and selection are therefore let go of here, while everything
// they could reach still exists.
brxTDBImage::~brxTDBImage()
{
    FLoadTimer.stop();
    FMagnifierTimer.stop();
    FMoviePanel->FreePlayer();
    FDataLink.disconnect(this);
    FSelection.Select(nullptr);
}

void brxTDBImage::CreateToolbar()
{
    FToolbar = new TsPanel(this);
    FToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    FToolbar->setFixedHeight(ToolbarHeight);
    auto *row = new QHBoxLayout(FToolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < tbCount; ++i) {
        const TToolButtonInfo &info = ToolButtons[i];
        auto *button = new TsButton(QString::fromLatin1(info.FCaption), FToolbar);
        button->setObjectName(QString::fromLatin1(info.FName));
        button->setFixedSize(info.FWidth, ToolbarHeight);
        button->setToolTip(QString::fromLatin1(info.FHint));
        // A click on a button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        if (info.FSpaceAfter > 0)
            row->addSpacing(info.FSpaceAfter);
        FToolButtons[i] = button;
    }
    row->addStretch(1);
    FToolbar->hide();

    connect(FToolButtons[tbRotCCW], &QAbstractButton::clicked, this, [this] { ClickRotate(false); });
    connect(FToolButtons[tbRotCW], &QAbstractButton::clicked, this, [this] { ClickRotate(true); });
    connect(FToolButtons[tbMagnifier], &QAbstractButton::clicked, this, [this] { SetMagnifierShow(!FMagnifierShow); });
    // The level buttons must lie side by side in the table, and MagnifierLevels must not have more
    // entries than there are level buttons: with a sixth, tbLevel1 + level would run into the Edit
    // button.
    for (int level = 0; level < int(MagnifierLevels.size()); ++level)
        connect(FToolButtons[tbLevel1 + level], &QAbstractButton::clicked, this,
                [this, level] { ShowMagnifierLevel(level); });
    connect(FToolButtons[tbEdit], &QAbstractButton::clicked, this, &brxTDBImage::EditImage);
    connect(FToolButtons[tbViewer], &QAbstractButton::clicked, this, [this] { Q_EMIT OnShowViewer(this); });
}

void brxTDBImage::CreatePopupMenu()
{
    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("pmImage"));
    // An action group is exclusive by default, so checking one level clears the check of the
    // others; SetMagnifierPower relies on that.
    auto *levels = new QActionGroup(FPopupMenu);
    for (int i = 0; i < miCount; ++i) {
        const QString caption = QString::fromLatin1(MenuItems[i].FCaption);
        QAction *item = caption == QLatin1String("-") ? FPopupMenu->addSeparator() : FPopupMenu->addAction(caption);
        item->setObjectName(QString::fromLatin1(MenuItems[i].FName));
        FMenuItems[i] = item;
    }
    for (int level = 0; level < int(MagnifierLevels.size()); ++level) {
        QAction *item = FMenuItems[miLevel1 + level];
        item->setCheckable(true);
        levels->addAction(item);
        // The menu only changes the power, whereas the toolbar's level buttons go through
        // ShowMagnifierLevel and open the magnifier too.
        connect(item, &QAction::triggered, this, [this, level] { SetMagnifierPower(MagnifierLevels[std::size_t(level)]); });
    }
    FMenuItems[miShowInBrowser]->setVisible(FShowBrowserItemInMenu);
    FMenuItems[miToggleToolbar]->setVisible(false);

    connect(FMenuItems[miRotateCW], &QAction::triggered, this, [this] { ClickRotate(true); });
    connect(FMenuItems[miRotateCCW], &QAction::triggered, this, [this] { ClickRotate(false); });
    connect(FMenuItems[miMagnifier], &QAction::triggered, this, [this] { SetMagnifierShow(!FMagnifierShow); });
    connect(FMenuItems[miEdit], &QAction::triggered, this, &brxTDBImage::EditImage);
    connect(FMenuItems[miSyncViewer], &QAction::triggered, this, [this] { Q_EMIT OnShowViewer(this); });
    connect(FMenuItems[miShowInBrowser], &QAction::triggered, this, [this] {
        // The row's fields are read only when somebody listens and there is a row.
        if (isSignalConnected(QMetaMethod::fromSignal(&brxTDBImage::OnShowInBrowser)) && HasRow())
            Q_EMIT OnShowInBrowser(this, RowValue(QStringLiteral("SRC_PATH")).toString(),
                                   RowValue(QStringLiteral("SRC_FILE_NAME")).toString());
    });
    connect(FMenuItems[miTogglePath], &QAction::triggered, this, [this] { SetShowPath(!ShowPath()); });
    connect(FMenuItems[miToggleToolbar], &QAction::triggered, this, [this] { SetShowToolbar(!FShowToolbar); });
    connect(FPopupMenu, &QMenu::aboutToShow, this, &brxTDBImage::UpdateEnabling);
}

// ---- properties ---------------------------------------------------------------------------

void brxTDBImage::SetDelay(int AValue)
{
    // A negative delay counts as 0, and even then the timer fires from the event loop, after
    // DataChange has returned.
    FDelay = std::max(0, AValue);
    FLoadTimer.setInterval(FDelay);
}

void brxTDBImage::ApplyEditorSettings(const TSettings &ASettings)
{
    FEditorUseAssociated = ASettings.FImageEditorUseAssociated;
    FEditorJPGAppCommandLine = ASettings.FImageEditorJPGAppCommandLine;
    FEditorCR2AppCommandLine = ASettings.FImageEditorCR2AppCommandLine;
    FEditorNEFAppCommandLine = ASettings.FImageEditorNEFAppCommandLine;
}

void brxTDBImage::SetAllowToolbar(bool AValue)
{
    FAllowToolbar = AValue;
    // Applies the stored wish again: FShowToolbar keeps its value while the toolbar is not
    // allowed, so the toolbar comes back once it is.
    SetShowToolbar(FShowToolbar);
}

void brxTDBImage::SetShowToolbar(bool AValue)
{
    FShowToolbar = AValue;
    FToolbar->setVisible(FShowToolbar && FAllowToolbar);
    FMenuItems[miToggleToolbar]->setVisible(FAllowToolbar);
    FMenuItems[miSeparator3]->setVisible(FAllowToolbar);
}

void brxTDBImage::SetHideViewerButton(bool AValue)
{
    FHideViewerButton = AValue;
    FToolButtons[tbViewer]->setVisible(!AValue);
    FMenuItems[miSyncViewer]->setVisible(!AValue);
}

void brxTDBImage::SetShowBrowserItemInMenu(bool AValue)
{
    FShowBrowserItemInMenu = AValue;
    FMenuItems[miShowInBrowser]->setVisible(AValue);
}

bool brxTDBImage::ShowPath() const
{
    return FPathLayer->ShowPath();
}

void brxTDBImage::SetShowPath(bool AValue)
{
    FPathLayer->SetShowPath(AValue);
}

void brxTDBImage::SetSkinManager(BRXTsSkinManager *AManager)
{
    FSkinLink.Set(AManager);
    const QString section = AManager ? QStringLiteral("CHECKBOX") : QString();
    BRXTsSkinManager::SetSkinSection(FMoviePanel, section);
    BRXTsSkinManager::SetSkinSection(FMoviePanel->PlaybackBar(), section);
}

void brxTDBImage::AfterSkinChange()
{
    ReDraw();
}

void brxTDBImage::Loaded()
{
    if (ActiveSkinManager())
        SetPanelColor(EditBackground());
}

// ---- drawing a row ------------------------------------------------------------------------

BRXTsSkinManager *brxTDBImage::ActiveSkinManager() const
{
    // A manager set on this control goes before the program's default one; the result is null when
    // there is neither.
    return FSkinLink.Get() ? FSkinLink.Get() : BRXTsSkinManager::DefaultManager();
}

// Needs an active skin manager; DataChange and Loaded check for one before they call this.
QColor brxTDBImage::EditBackground() const
{
    brxTColorProfile *profile = ActiveSkinManager()->brxColorProfile();
    profile->UpdateColors();
    return delphi::ColorToQColor(profile->FColEditBG);
}

QColor brxTDBImage::PanelColor() const
{
    return palette().color(QPalette::Window);
}

void brxTDBImage::SetPanelColor(const QColor &AColor)
{
    // The palette's window colour is what the panel fills itself with and what PanelColor reads
    // back. The picture and movie views get the same colour, so a change of page does not change
    // the background.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, AColor);
    setPalette(colours);
    FImage->SetColor(AColor.rgba());
    FMoviePanel->SetBackground(AColor);
}

bool brxTDBImage::HasRow() const
{
    const brxTDataSet *dataSet = FDataLink.DataSet();
    return FDataLink.Active() && dataSet && !dataSet->IsEmpty();
}

QVariant brxTDBImage::RowValue(const QString &AField) const
{
    // Without a row the value is invalid and converts to an empty text or 0, so callers can read
    // fields without a check of their own.
    return HasRow() ? FDataLink.DataSet()->Value(AField) : QVariant();
}

QString brxTDBImage::CurrentFullPath() const
{
    // Nothing is put between the two parts, so SRC_PATH has to end with its separator.
    return RowValue(QStringLiteral("SRC_PATH")).toString() + RowValue(QStringLiteral("SRC_FILE_NAME")).toString();
}

void brxTDBImage::ReDraw()
{
    FLastID = -1;
    FLastRecMod = -1.0;
    DataChange();
}

void brxTDBImage::DataChange()
{
    UpdateEnabling();
    FPathLayer->SetHideLayers(true);
    if (!FDataLink.HasField() || !ActiveSkinManager()) {
        FillImage(PanelColor());
        return;
    }
    const QVariant id = RowValue(QStringLiteral("ID"));
    const QVariant modified = RowValue(QStringLiteral("REC_LAST_MODIFIED"));
    // A dataset without rows gives ID 0 and time 0. These differ from the -1 that ReDraw sets, so
    // the empty view is drawn once too.
    const int rowId = id.isNull() ? 0 : id.toInt();
    const double recMod = modified.isNull() ? 0.0 : delphi::FromQDateTime(modified.toDateTime());
    if (rowId == FLastID && recMod == FLastRecMod)
        return;
    FLastID = rowId;
    FLastRecMod = recMod;

    // Another row, or this one rebaked: nothing asked for before matters any more.
    FMacroTask = 0;
    // A delay still running for the row before would otherwise call Reload for this one, even if
    // it has no preview and starts no load itself.
    FLoadTimer.stop();
    FImageMessage.clear();
    SetPanelColor(EditBackground());
    SetMode(vmImage);
    // A movie of the row before, still loading or playing, would otherwise come back over
    // this row or go on playing unseen.
    FMoviePanel->FreePlayer();

    // The preview shows at once, also while a small picture or a movie loads in full.
    if (ShowPreview()) {
        const int width = RowValue(QStringLiteral("EXIF_WIDTH")).toInt();
        const int height = RowValue(QStringLiteral("EXIF_HEIGHT")).toInt();
        // Both sides have to be below the limit for a load without delay. Missing sizes read as 0,
        // so such a row is loaded at once as well.
        if (width < FullImageLimit && height < FullImageLimit)
            Reload();
        else if (FAutoload)
            FLoadTimer.start(FDelay);
    }
    // ClickRotate may have switched the buttons off for a load that is now abandoned. With
    // FMacroTask at 0, LoaderEnded ignores the end of that load, so they are switched on here.
    SetRotateButtonsEnabled(true);
}

// The result tells DataChange whether to go on to the full image: true when the row holds preview
// bytes, even bytes that cannot be decoded, and false when it holds none.
bool brxTDBImage::ShowPreview()
{
    const QByteArray preview = FDataLink.FieldValue().toByteArray();
    const QImage decoded = preview.isEmpty() ? QImage() : DecodePreview(preview);
    if (decoded.isNull()) {
        FillImage(EditBackground());
        return !preview.isEmpty();
    }
    const QImage turned = brxTImageRotation::Turn(decoded, brxTImageRotation::PreviewDegrees(FRotationOffset));
    ShowBitmap(turned);
    // Taken from the turned image, because a quarter turn swaps width and height.
    SetMagnifierHalfSizes(turned);
    return true;
}

void brxTDBImage::ShowBitmap(const QImage &ABitmap)
{
    TBitmap32 &bitmap = FImage->Bitmap();
    // A shown magnifier stays over the same part of the picture when its size changes
    // (preview, then full image).
    if (FMagnifier && !bitmap.Empty() && !ABitmap.isNull()) {
        // The factors need the old bitmap's size, so this has to run before Assign. From a preview
        // 512 wide to an image 4096 wide sx is 8, and a frame from 100 to 200 moves to 800 to
        // 1600.
        const double sx = double(ABitmap.width()) / bitmap.Width();
        const double sy = double(ABitmap.height()) / bitmap.Height();
        const TFloatRect r = FMagnifier->Location();
        FMagnifier->SetLocation(FloatRect(float(r.Left * sx), float(r.Top * sy), float(r.Right * sx), float(r.Bottom * sy)));
    }
    bitmap.Assign(ABitmap);
    FImage->BitmapChanged();
}

void brxTDBImage::FillImage(const QColor &AColor)
{
    TBitmap32 &bitmap = FImage->Bitmap();
    bitmap.SetSize(FImage->width(), FImage->height());
    // The top byte is alpha; setting all its bits keeps the fill opaque whatever the colour
    // carries.
    bitmap.Clear(AColor.rgba() | 0xFF000000u);
    FImage->SetColor(AColor.rgba() | 0xFF000000u);
    FImage->BitmapChanged();
}

void brxTDBImage::ShowImageMessage(const QString &AText)
{
    FillImage(EditBackground());
    // The text is only stored here. ImagePaintStage draws it at each repaint until DataChange
    // clears it for another row.
    FImageMessage = AText;
    FImage->Changed();
}

void brxTDBImage::ImagePaintStage(TBitmap32 *ABuffer, int)
{
    if (FImageMessage.isEmpty())
        return;
    brxTColorProfile *profile = ActiveSkinManager() ? ActiveSkinManager()->brxColorProfile() : nullptr;
    const TColor32 colour = profile ? delphi::ColorToArgb(profile->FColTextEnabled) : clBlack32;
    ABuffer->RenderText(MessageLeft, MessageTop, FImageMessage, 1, colour);
}

void brxTDBImage::SetMode(TViewMode AMode)
{
    FStack->setCurrentIndex(AMode);
}

int brxTDBImage::Mode() const
{
    return FStack->currentIndex();
}

// ---- enabling ---------------------------------------------------------------------------

void brxTDBImage::UpdateEnabling()
{
    const bool rows = HasRow();
    for (TsButton *button : FToolButtons)
        button->setEnabled(rows);
    for (const TMenuItem item : RowMenuItems)
        FMenuItems[item]->setEnabled(rows);
}

void brxTDBImage::SetRotateButtonsEnabled(bool AEnabled)
{
    // Without a row the buttons stay off, whatever the caller asks for.
    const bool rows = HasRow();
    FToolButtons[tbRotCCW]->setEnabled(AEnabled && rows);
    FToolButtons[tbRotCW]->setEnabled(AEnabled && rows);
}

// ---- full image and movie -----------------------------------------------------------------

void brxTDBImage::Reload()
{
    // Listeners are told before the check, so they hear of it also when there is no row to load.
    Q_EMIT OnImageChanged(this);
    if (!HasRow())
        return;
    const QString path = CurrentFullPath();
    // The extension is compared in lower case; "MOV" and "mov" go to the player, and everything
    // else is loaded as an image.
    if (RowValue(QStringLiteral("SRC_FILE_NAME_EXT")).toString().toLower() != QLatin1String("mov")) {
        SetMode(vmImage);
        FMoviePanel->FreePlayer();
        const QString rotation =
            brxTImageRotation::FullImage(RowValue(QStringLiteral("EXIF_ORIENTATION")).toString(), FRotationOffset);
        // Replaces the number awaited so far, so the answer to an earlier load, such as one with
        // the previous rotation, is turned away by IsAwaited.
        FMacroTask = FLoader.Load(path, rotation);
        return;
    }
    if (!FMoviePanel->CreatePlayer()) {
        FMoviePanel->PlaybackBar()->hide();
        ShowImageMessage(QLatin1String(NoMovieBackendMessage));
        return;
    }
    FMoviePanel->SetBackground(PanelColor());
    // The loading page is set before Open, so that a Loaded or LoadFailed signal sent from within
    // Open still has the last word on the page shown.
    SetMode(vmLoading);
    FMoviePanel->Open(path);
}

// An answer counts when it belongs to the latest load and its file is still that of the current
// row. The path is compared as well because the dataset may already stand on another row. Task 0
// means that nothing is awaited.
bool brxTDBImage::IsAwaited(quint64 ATask, const QString &AFullPath) const
{
    return ATask != 0 && ATask == FMacroTask && AFullPath == CurrentFullPath();
}

void brxTDBImage::LoaderLoaded(quint64 ATask, const QString &AFullPath, const QImage &ABitmap)
{
    FLoadTimer.stop();
    if (!IsAwaited(ATask, AFullPath))
        return;
    // An image without width is treated like a failed load: the preview is drawn again, with the
    // current rotation.
    if (ABitmap.width() == 0) {
        ShowPreview();
        return;
    }
    ShowBitmap(ABitmap);
    SetMagnifierHalfSizes(ABitmap);
    BRXTsSkinManager *manager = ActiveSkinManager();
    FPathLayer->SetColor(manager && manager->IsSkinned() ? delphi::ColorToArgb(manager->SkinColors().GlobalFontColor())
                                                         : clWhite32);
    const brxTDataSet *dataSet = FDataLink.DataSet();
    // The path goes in last, so a "%1" or "%2" within a file name is not taken for a place marker.
    FPathLayer->SetMsg(QStringLiteral("[%1/%2]  %3").arg(dataSet->RecNo()).arg(dataSet->RecordCount()).arg(AFullPath));
    FPathLayer->SetHideLayers(false);
}

void brxTDBImage::LoaderFailed(quint64 ATask, const QString &AFullPath)
{
    FLoadTimer.stop();
    // The preview stays (turned as asked); loading again would only fail again.
    if (IsAwaited(ATask, AFullPath))
        ShowPreview();
}

// The end of a task that is no longer awaited changes nothing. For the awaited one it has to come
// after Loaded or Failed, because IsAwaited refuses every answer once FMacroTask is 0.
void brxTDBImage::LoaderEnded(quint64 ATask)
{
    if (ATask != FMacroTask)
        return;
    SetRotateButtonsEnabled(true);
    FMacroTask = 0;
}

void brxTDBImage::ClickRotate(bool AClockwise)
{
    // Switched off before the load starts; LoaderEnded or a change of row switches the buttons on
    // again.
    SetRotateButtonsEnabled(false);
    if (AClockwise)
        RotateCW();
    else
        RotateCCW();
}

void brxTDBImage::RotateCW()
{
    // The offset counts quarter turns clockwise from 0 to 3, so 3 wraps to 0. DataChange does not
    // reset it, so the next row is shown with the same turn.
    FRotationOffset = FRotationOffset == 3 ? 0 : FRotationOffset + 1;
    Reload();
}

void brxTDBImage::RotateCCW()
{
    // Wraps from 0 to 3, which keeps the offset from going negative.
    FRotationOffset = FRotationOffset == 0 ? 3 : FRotationOffset - 1;
    Reload();
}

void brxTDBImage::EditImage()
{
    if (!HasRow())
        return;
    const QString path = CurrentFullPath();
    // The associated program goes before the command lines, which are not looked at in this case.
    if (FEditorUseAssociated) {
        brxTExternalEditor::OpenAssociated(path);
        return;
    }
    const QString ext = RowValue(QStringLiteral("SRC_FILE_NAME_EXT")).toString().toLower();
    // A file type that is not in the table, or whose command line is empty, starts nothing.
    for (const TEditorCommand &command : EditorCommands)
        if (ext == QLatin1String(command.FExt) && !(this->*command.FCommandLine).isEmpty())
            brxTExternalEditor::Run(this->*command.FCommandLine, path);
}

// ---- magnifier ----------------------------------------------------------------------------

void brxTDBImage::SetMagnifierHalfSizes(const QImage &ABitmap)
{
    // Half sizes of a sixth make the frame a third of the picture each way: 1200 x 900 gives 200
    // and 150, a frame of 400 x 300.
    FMagnifierWidth = ABitmap.width() / 6;
    FMagnifierHeight = ABitmap.height() / 6;
}

void brxTDBImage::SetMagnifierPower(int AValue)
{
    // Kept also while no magnifier is shown; SetMagnifierShow gives it to the next one.
    FMagnifierPower = AValue;
    if (FMagnifier)
        FMagnifier->SetPower(AValue);
    FImage->Changed();
    // Only a power equal to a level checks its menu item; a power in between, reached with the
    // wheel, leaves the items as they are.
    for (std::size_t level = 0; level < MagnifierLevels.size(); ++level)
        if (MagnifierLevels[level] == AValue)
            FMenuItems[miLevel1 + int(level)]->setChecked(true);
}

void brxTDBImage::ShowMagnifierLevel(int ALevel)
{
    SetMagnifierPower(MagnifierLevels[std::size_t(ALevel)]);
    SetMagnifierShow(true);
}

void brxTDBImage::SetMagnifierShow(bool AValue)
{
    if (FMagnifierShow == AValue)
        return;
    FMagnifierShow = AValue;
    if (!AValue) {
        // The selection has to let go of the layer before it is deleted. The pointer is then
        // cleared because ShowBitmap and SetMagnifierPower test it to see whether a magnifier is
        // shown.
        FSelection.Select(nullptr);
        delete FMagnifier;
        FMagnifier = nullptr;
        return;
    }
    FMagnifier = new brxTMagnifierLayer(&FImage->Layers(), FImage->Bitmap());
    FMagnifier->SetPower(FMagnifierPower);
    QPointF centre;
    // The last mouse position becomes the centre, converted to picture pixels, unless it lies less
    // than 10 pixels below the view's top edge.
    if (FMouseTop >= 10)
        centre = FImage->ControlToBitmap(QPointF(FMouseLeft, FMouseTop));
    else // the view's middle, taken as a point of the picture, is the frame's corner
        centre = QPointF(FImage->width() / 2 + FMagnifierWidth, FImage->height() / 2 + FMagnifierHeight);
    // With a view 800 wide and a half width of 200, the second way gives a centre of 600 and a
    // frame from 400 to 800.
    FMagnifier->SetLocation(FloatRect(float(centre.x() - FMagnifierWidth), float(centre.y() - FMagnifierHeight),
                                      float(centre.x() + FMagnifierWidth), float(centre.y() + FMagnifierHeight)));
    // Moving or resizing the frame updates the half sizes, so a magnifier closed and opened again
    // over the same picture keeps its size.
    connect(FMagnifier, &TPositionedLayer::LocationChanged, this, [this] {
        const TFloatRect r = FMagnifier->Location();
        FMagnifierWidth = int(r.Width() / 2);
        FMagnifierHeight = int(r.Height() / 2);
    });
    FSelection.Select(FMagnifier);
}

void brxTDBImage::MouseWheel(int AWheelDelta)
{
    // A step of 4 percent with the fraction cut: 210 goes up to 218 or down to 201. Below 25 the
    // upward step is lost in the cut (24 gives 24.96, so 24 again); a smaller MagnifierMinPower
    // would leave the wheel stuck there.
    const double factor = AWheelDelta > 0 ? 1.04 : 0.96;
    const int power = int(std::trunc(FMagnifierPower * factor));
    SetMagnifierPower(std::clamp(power, MagnifierMinPower, MagnifierMaxPower));
}

void brxTDBImage::MagnifierResizing(const TFloatRect &AOld, TFloatRect &ANew, TRubberbandLayer::TDragState,
                                    TShiftState AShift)
{
    if (!AShift.Has(Qt::LeftButton)) {
        // Without the left button the frame stays where it was; ANew is what the selection goes on
        // with.
        ANew = AOld;
        return;
    }
    if (!AShift.Has(Qt::ControlModifier))
        return; // a plain drag moves the frame
    // With Ctrl the frame grows (dragged right or down) or shrinks about its centre.
    const double dx = (ANew.Left - AOld.Left);
    const double dy = (ANew.Top - AOld.Top);
    // Only the shift of the top left corner is taken from ANew; the frame is built anew about the
    // old centre. A frame from 100 to 300 dragged 10 to the right has centre 200 and half width
    // 110, and so runs from 90 to 310.
    const double cx = (double(AOld.Left) + AOld.Right) / 2;
    const double cy = (double(AOld.Top) + AOld.Bottom) / 2;
    // At least 2 pixels to each side of the centre, so a long drag to the left cannot turn the
    // frame inside out.
    const double halfW = std::max(2.0, AOld.Width() / 2 + dx);
    const double halfH = std::max(2.0, AOld.Height() / 2 + dy);
    ANew = FloatRect(float(cx - halfW), float(cy - halfH), float(cx + halfW), float(cy + halfH));
}

void brxTDBImage::ImageMouseDown(Qt::MouseButton AButton, TShiftState, int, int, TCustomLayer *ALayer)
{
    // ALayer is tested for null first: with no magnifier shown FMagnifier is null too, and a click
    // beside all layers would count as a hit.
    if (AButton == Qt::LeftButton && ALayer && ALayer == FMagnifier)
        FSelection.Select(FMagnifier);
}

void brxTDBImage::ImageMouseMove(TShiftState AShift, int AX, int AY, TCustomLayer *ALayer)
{
    Q_EMIT OnMouseMoveExt(this, AShift, AX, AY, ALayer);
    FMouseLeft = AX;
    FMouseTop = AY;
    FMagnifierTimer.start();
    ShowPixel(AX, AY, ALayer);
}

void brxTDBImage::ShowPixel(int AX, int AY, TCustomLayer *ALayer)
{
    if (!FHistogram || FDataLink.FieldValue().isNull())
        return;
    const TBitmap32 &bitmap = FImage->Bitmap();
    // Over a layer such as the magnifier, the point seen is not the bitmap's pixel at that place,
    // so the histogram is told that there is none.
    if (!ALayer && !bitmap.Empty()) {
        // The half aims at the middle of the screen pixel. The result is rounded down with floor
        // because a plain cut would turn -0.3 into 0 and count a point left of the picture as
        // inside it.
        const QPointF p = FImage->ControlToBitmap(QPointF(AX + 0.5, AY + 0.5));
        const int x = int(std::floor(p.x()));
        const int y = int(std::floor(p.y()));
        if (bitmap.BoundsRect().Contains(x, y)) {
            const TColor32 pixel = bitmap.Pixel(x, y);
            FHistogram->ShowIndex(Intensity(pixel), RedComponent(pixel), GreenComponent(pixel), BlueComponent(pixel));
            return;
        }
    }
    FHistogram->ShowIndex(-1, -1, -1, -1);
}

void brxTDBImage::ImageMouseLeave()
{
    // Takes the mark away, or the histogram would go on showing the last pixel after the mouse has
    // left.
    if (FHistogram && !FDataLink.FieldValue().isNull())
        FHistogram->ShowIndex(-1, -1, -1, -1);
}

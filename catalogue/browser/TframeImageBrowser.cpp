/*
 * Builds and runs a frame for looking through folders of images: a preview, with a histogram,
 * metadata grids, a folder tree and search fields beside it, and a thumbnail strip below. Preview,
 * histogram and strip share dsImages and so follow the same current record, and a data change of
 * that source also refills the metadata grids. Picking a folder gives the thumbnail controller a
 * new path, while a search sets its filters and then applies them. The constructor creates these
 * shared objects before the build steps, which hand them to the widgets.
 */
#include "catalogue/browser/TframeImageBrowser.h"

#include "catalogue/browser/brxTGlyphIconList.h"
#include "catalogue/browser/brxTImageBrowserHost.h"
#include "catalogue/browser/brxTImageInfoRows.h"
#include "catalogue/browser/brxTRollOutPanel.h"
#include "catalogue/browser/brxTSplitter.h"
#include "catalogue/browser/TfrmImageFullScreen.h"
#include "catalogue/views/brxTDBHistogram.h"
#include "catalogue/views/brxTDBImage.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "catalogue/views/brxTMonitorMetrics.h"
#include "catalogue/views/brxTShellFolderTree.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/settings/TSettings.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/TfrmSkinBrowser.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsDateEdit.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "foundation/widgets/brxTPropertyValues.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "platform/report/brxTReportBoundSource.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// Set by the constructor, so the frame built last is the one found. The QPointer turns null by
// itself when that frame is destroyed.
QPointer<TframeImageBrowser> GImageBrowser;

// Glyphs of cilSearch, in the list's order.
enum TSearchGlyph
{
    // The values are indexes into cilSearch, so they must stay in step with the order of the Add
    // calls in the constructor.
    GlyphSearch,
    GlyphClear,
    GlyphFolderClosed,
    GlyphFolderOpen
};

// Giving the parent to the layout's constructor installs the layout on that widget. A widget can
// hold only one, so Column or Row may be called just once for each.
QVBoxLayout *Column(QWidget *AParent)
{
    auto *layout = new QVBoxLayout(AParent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QHBoxLayout *Row(QWidget *AParent)
{
    auto *layout = new QHBoxLayout(AParent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    return layout;
}

// Hands the same pointer back with its own type, so a widget can be created, named and stored in
// one expression.
template <class TWidget> TWidget *Named(TWidget *AWidget, const char *AName)
{
    AWidget->setObjectName(QLatin1String(AName));
    return AWidget;
}

} // namespace

TframeImageBrowser::TframeImageBrowser(brxTImageBrowserHost &AHost, QWidget *AParent)
    : QFrame(AParent), FHost(AHost)
{
    setObjectName(QStringLiteral("frameImageBrowser"));
    brxThumbnailController = Named(new brxTThumbnailController(this), "brxThumbnailController");
    // Subfolders and dates stay out of the filter until a search turns them on.
    brxThumbnailController->SetAutoSync(true);
    brxThumbnailController->SetRefreshBundleDelay(2000);
    brxThumbnailController->SetFilterRecursive(false);
    brxThumbnailController->SetFilterByDate(false);
    dsImages = Named(new brxTDataSource(this), "dsImages");
    frxReport = Named(new brxTReport(this), "frxReport");
    // Must exist before BuildImageArea, because the search panel made in there takes its button
    // size and icons from this list.
    cilSearch = Named(new brxTGlyphIconList(QStringLiteral("FontAwesome"), 24, this), "cilSearch");
    cilSearch->Add(0xF002);
    cilSearch->Add(0xF00D);
    cilSearch->Add(0xF07B, true);
    cilSearch->Add(0xF07C);

    auto *layout = Column(this);
    pnlTop = Named(new QWidget(this), "pnlTop");
    // With a stretch of 1 the top panel takes the height that the bottom panel leaves.
    layout->addWidget(pnlTop, 1);
    BuildImageArea();
    BuildBottom();
    // BuildBottom makes both widgets, the panel first because the splitter needs it. The layout
    // order puts the splitter between the two panels.
    layout->addWidget(splBottom);
    layout->addWidget(pnlBottom);
    BuildMenus();

    // Connected only after the build steps, since the handler writes to the metadata grids without
    // checking that they exist.
    connect(dsImages, &brxTDataSource::OnDataChange, this, &TframeImageBrowser::dsImagesDataChange);
    if (TfrmSkinBrowser *chooser = TfrmSkinBrowser::Instance())
        chooser->AddThemeColorsHook(this, [this] { ResetMetadataFormat(); });
    GImageBrowser = this;
}

TframeImageBrowser::~TframeImageBrowser()
{
    // The controller's dataset goes with the children, once this frame is only a QWidget;
    // the source's last data change must not reach the frame's handler then.
    disconnect(dsImages, nullptr, this, nullptr);
}

void TframeImageBrowser::BuildImageArea()
{
    auto *layout = Row(pnlTop);
    layout->setSpacing(0);
    brxDBImage = Named(new brxTDBImage(pnlTop), "brxDBImage");
    brxDBImage->SetDataSource(dsImages);
    brxDBImage->SetDataField(QStringLiteral("PREVIEW"));
    brxDBImage->SetAutoload(true);
    brxDBImage->SetRotationOffset(0);
    brxDBImage->SetAllowToolbar(true);
    brxDBImage->SetShowToolbar(false);
    brxDBImage->SetShowPath(false);
    brxDBImage->SetHideViewerButton(false);
    brxDBImage->SetShowBrowserItemInMenu(false);
    connect(brxDBImage, &brxTDBImage::OnShowViewer, this, &TframeImageBrowser::brxDBImageShowViewer);
    pnlBrowserInfo = Named(new QWidget(pnlTop), "pnlBrowserInfo");
    pnlBrowserInfo->setFixedWidth(300);
    splRight = Named(new brxTSplitter(brxTSplitter::RightOf, pnlBrowserInfo, pnlTop), "splRight");
    splRight->SetMinSize(1);
    layout->addWidget(brxDBImage, 1);
    layout->addWidget(splRight);
    layout->addWidget(pnlBrowserInfo);
    BuildInfoPanel();
    // The histogram is created in BuildInfoPanel, so it can be linked to the preview only after
    // that call.
    brxDBImage->SetHistogram(brxDBHistogram);
    // Set up: the view takes the skin's colours.
    brxDBImage->Loaded();
}

void TframeImageBrowser::BuildInfoPanel()
{
    auto *layout = Column(pnlBrowserInfo);
    ropHistogram = Named(new brxTRollOutPanel(QStringLiteral("Histogram"), pnlBrowserInfo), "ropHistogram");
    brxDBHistogram = Named(new brxTDBHistogram(ropHistogram->Content()), "brxDBHistogram");
    brxDBHistogram->SetDataSource(dsImages);
    brxDBHistogram->SetDataField(QStringLiteral("HISTOGRAM"));
    brxDBHistogram->SetMode(0);
    brxDBHistogram->SetEnableTracker(true);
    brxDBHistogram->setToolTip(QStringLiteral("Left click to cycle through Luminance, Red, Green and Blue histogram data."));
    ropHistogram->Content()->layout()->addWidget(brxDBHistogram);

    ropEXIF = Named(new brxTRollOutPanel(QStringLiteral("EXIF"), pnlBrowserInfo), "ropEXIF");
    brxTPropertyValues1 = Named(new brxTPropertyValues(ropEXIF->Content()), "brxTPropertyValues1");
    ropEXIF->Content()->layout()->addWidget(brxTPropertyValues1);
    ropIPTC = Named(new brxTRollOutPanel(QStringLiteral("IPTC"), pnlBrowserInfo), "ropIPTC");
    brxTPropertyValues2 = Named(new brxTPropertyValues(ropIPTC->Content()), "brxTPropertyValues2");
    ropIPTC->Content()->layout()->addWidget(brxTPropertyValues2);
    ropFiles = Named(new brxTRollOutPanel(QStringLiteral("Files"), pnlBrowserInfo), "ropFiles");
    ropFiles->SetFill(true);
    ShellFolderTree = Named(new brxTShellFolderTree(ropFiles->Content()), "ShellFolderTree");
    // With this policy a right click emits customContextMenuRequested, which leaves the choice of
    // menu to whoever is connected to it.
    ShellFolderTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ShellFolderTree, &brxTShellFolderTree::OnFolderSelected, this,
            &TframeImageBrowser::ShellFolderTreeFolderSelected);
    ropFiles->Content()->layout()->addWidget(ShellFolderTree);
    BuildSearchPanel();

    // FPanel is a copy of the pointer, so the panels must have been created by now. FSplitter is a
    // reference to the member itself, so the loop below fills in splHistogram, splEXIF and
    // splIPTC.
    const struct
    {
        brxTRollOutPanel *FPanel;
        brxTSplitter *&FSplitter;
        const char *FName;
        int FMinSize;
    } blocks[] = {{ropHistogram, splHistogram, "splHistogram", 45},
                  {ropEXIF, splEXIF, "splEXIF", 60},
                  {ropIPTC, splIPTC, "splIPTC", 60}};
    for (const auto &block : blocks) {
        block.FSplitter = Named(new brxTSplitter(brxTSplitter::Above, block.FPanel, pnlBrowserInfo), block.FName);
        block.FSplitter->SetMinSize(block.FMinSize);
        // The files panel is the one named to take up the space for all three splitters. It is
        // added last, with the layout's stretch, and so fills the column below the other blocks.
        block.FSplitter->SetFill(ropFiles);
        layout->addWidget(block.FPanel);
        layout->addWidget(block.FSplitter);
    }
    // RollOuts copies the splitter pointers, so this loop has to follow the one that creates them.
    // The lambda captures its entry by value because the array is gone once the loop ends.
    for (const TRollOut &rollOut : RollOuts())
        connect(rollOut.FPanel, &brxTRollOutPanel::OnStateChanged, this,
                [this, rollOut] { RollOutStateChanged(rollOut.FPanel, rollOut.FSplitter); });
    layout->addWidget(ropFiles, 1);
}

void TframeImageBrowser::BuildSearchPanel()
{
    pnlSearch = Named(new QWidget(ropFiles->Content()), "pnlSearch");
    ropFiles->Content()->layout()->addWidget(pnlSearch);
    auto *search = Column(pnlSearch);

    pnlSearchFooter = Named(new QWidget(pnlSearch), "pnlSearchFooter");
    pnlSearchFooter->setFixedHeight(28);
    auto *footer = Row(pnlSearchFooter);
    edtSearch = Named(new TsEdit(pnlSearchFooter), "edtSearch");
    edtSearch->setMaxLength(SearchMaxLength);
    edtSearch->setPlaceholderText(QStringLiteral("Search current folder..."));
    // Enter in the field runs the same search as the button.
    connect(edtSearch, &QLineEdit::returnPressed, this, &TframeImageBrowser::btnSearchClick);
    footer->addWidget(edtSearch, 1);
    // FButton refers to the member pointer, so the loop below sets the three button members. Their
    // order here is also their order from left to right, after the edit field.
    const struct
    {
        TsSpeedButton *&FButton;
        const char *FName;
        const char *FHint;
        void (TframeImageBrowser::*FClick)();
    } buttons[] = {{btnSearchClear, "btnSearchClear", "Clear", &TframeImageBrowser::btnSearchClearClick},
                   {btnSearch, "btnSearch", "Search", &TframeImageBrowser::btnSearchClick},
                   {btnRecursive, "btnRecursive", "Include Subfolders", &TframeImageBrowser::btnRecursiveClick}};
    for (const auto &button : buttons) {
        button.FButton = Named(new TsSpeedButton(pnlSearchFooter), button.FName);
        button.FButton->setToolTip(QLatin1String(button.FHint));
        button.FButton->setAutoRaise(true);
        button.FButton->setIconSize(QSize(cilSearch->Size(), cilSearch->Size()));
        connect(button.FButton, &QToolButton::clicked, this, button.FClick);
        footer->addWidget(button.FButton);
    }
    // The button must be checkable before its state can choose an icon, and UpdateSearchIcons
    // needs all three buttons to exist.
    btnRecursive->setCheckable(true);
    UpdateSearchIcons();
    search->addWidget(pnlSearchFooter);

    auto *dates = new QWidget(pnlSearch);
    auto *row = Row(dates);
    cbSearchDateRange = Named(new TsCheckBox(dates), "cbSearchDateRange");
    cbSearchDateRange->setToolTip(QStringLiteral("Include this date range"));
    deFrom = Named(new TsDateEdit(dates), "deFrom");
    deFrom->setAccessibleName(QStringLiteral("From"));
    lblTo = new TsLabel(QStringLiteral("to"), dates);
    deTo = Named(new TsDateEdit(dates), "deTo");
    deTo->setAccessibleName(QStringLiteral("To"));
    for (TsDateEdit *edit : {deFrom, deTo}) {
        // Ten characters: the date and nothing else.
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
    }
    row->addWidget(cbSearchDateRange);
    row->addWidget(deFrom, 1);
    row->addWidget(lblTo);
    row->addWidget(deTo, 1);
    search->addWidget(dates);
}

// Draws the icons in the palette's colour at the time of the call, so a later palette change shows
// only after another call. The folder icon also carries the state of btnRecursive, open for
// checked, which is why each change of that state is followed by a call.
void TframeImageBrowser::UpdateSearchIcons()
{
    const QColor color = palette().color(QPalette::ButtonText);
    btnSearch->setIcon(cilSearch->Icon(GlyphSearch, color));
    btnSearchClear->setIcon(cilSearch->Icon(GlyphClear, color));
    btnRecursive->setIcon(cilSearch->Icon(btnRecursive->isChecked() ? GlyphFolderOpen : GlyphFolderClosed, color));
}

void TframeImageBrowser::BuildBottom()
{
    pnlBottom = Named(new QWidget(this), "pnlBottom");
    pnlBottom->setFixedHeight(FPanelBottomHeightRecent);
    // The filter lets this frame see the panel's resize events, from which it learns the height to
    // restore.
    pnlBottom->installEventFilter(this);
    splBottom = Named(new brxTSplitter(brxTSplitter::Below, pnlBottom, this), "splBottom");
    // Allows the height of 1 that a double click on the splitter sets.
    splBottom->SetMinSize(1);
    splBottom->SetFill(pnlTop);
    connect(splBottom, &brxTSplitter::OnDblClick, this, &TframeImageBrowser::splBottomDblClick);

    brxTDBThumbStrip2 = Named(new brxTDBThumbStrip(pnlBottom), "brxTDBThumbStrip2");
    brxTDBThumbStrip2->SetDataSource(dsImages);
    brxTDBThumbStrip2->SetDataField(QStringLiteral("THUMB"));
    // Placeholders: the host puts the user's template in.
    brxTDBThumbStrip2->SetTemplate(
        {QStringLiteral("thumb"), QStringLiteral("filename"), QStringLiteral("framenumber"), QStringLiteral("exposure")});
    // The strip can take the focus by mouse and by the Tab key, so that it can receive key
    // presses.
    brxTDBThumbStrip2->setFocusPolicy(Qt::StrongFocus);
    brxTDBThumbStrip2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(brxTDBThumbStrip2, &brxTDBThumbStrip::OnDelete, this, &TframeImageBrowser::ThumbStripDelete);
    Column(pnlBottom)->addWidget(brxTDBThumbStrip2);
}

// Remembers the bottom panel's height whenever it is resized above BottomHeightRestoreMinimum.
// Smaller heights are passed over, so a collapsed strip does not overwrite the height that
// splBottomDblClick brings back. The event still goes on to the base class, and the panel handles
// its resize as usual.
bool TframeImageBrowser::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == pnlBottom && AEvent->type() == QEvent::Resize) {
        const int height = static_cast<QResizeEvent *>(AEvent)->size().height();
        if (height > BottomHeightRestoreMinimum)
            FPanelBottomHeightRecent = height;
    }
    return QFrame::eventFilter(AWatched, AEvent);
}

void TframeImageBrowser::splBottomDblClick()
{
    // Switches between collapsed and the last remembered height. If 180 was remembered, a double
    // click at 180 sets 1 and the next one sets 180 again.
    splBottom->SetControlSize(splBottom->ControlSize() != 1 ? 1 : FPanelBottomHeightRecent);
}

// The pointers are read at the time of the call, so the entries are complete only after
// BuildInfoPanel has made the panels and splitters.
std::array<TframeImageBrowser::TRollOut, 3> TframeImageBrowser::RollOuts() const
{
    return {{{ropHistogram, splHistogram, "ropHistogram"}, {ropEXIF, splEXIF, "ropEXIF"}, {ropIPTC, splIPTC, "ropIPTC"}}};
}

// Ties each grid to the list of columns and labels it shows, so dsImagesDataChange can fill both
// with one loop.
std::array<TframeImageBrowser::TInfoGrid, 2> TframeImageBrowser::InfoGrids() const
{
    return {{{brxTPropertyValues1, brxTImageInfoRows::Exif()}, {brxTPropertyValues2, brxTImageInfoRows::Iptc()}}};
}

int TframeImageBrowser::PixelsPerInch() const
{
    // A function set in FPixelsPerInch takes precedence over the value measured for this frame.
    return FPixelsPerInch ? FPixelsPerInch() : brxTMonitorMetrics::PixelsPerInch(this);
}

brxTDataSet *TframeImageBrowser::DataSet() const
{
    return dsImages->DataSet();
}

// False for a missing, inactive or empty dataset alike. The null test comes first because the
// other two go through the pointer, and callers rely on a true result before they read values.
bool TframeImageBrowser::HasRows() const
{
    const brxTDataSet *dataSet = DataSet();
    return dataSet && dataSet->Active() && !dataSet->IsEmpty();
}

QString TframeImageBrowser::CurrentFullPath() const
{
    brxTDataSet *dataSet = DataSet();
    if (!HasRows())
        return {};
    // The parts are joined without a separator, so SRC_PATH has to end with one: "/img/m31/" and
    // "a.fit" give "/img/m31/a.fit".
    return dataSet->Value(QStringLiteral("SRC_PATH")).toString() + dataSet->Value(QStringLiteral("SRC_FILE_NAME")).toString();
}

// Copies the search fields into the controller and applies them together at the end, so
// ApplyFilter has to stay the last call. The dates are handed over even when the date filter is
// off.
void TframeImageBrowser::btnSearchClick()
{
    brxTThumbnailController &controller = *brxThumbnailController;
    controller.SetFilterRecursive(btnRecursive->isChecked());
    controller.SetFilter(TrimLower(edtSearch->text()));
    controller.SetFilterByDate(cbSearchDateRange->isChecked());
    // The range takes in both days whole: a capture on the last day belongs to it.
    controller.SetFilterDateFrom(deFrom->date().startOfDay());
    // With the same day in both fields, the range runs from the start of that day to 23:59:59.999.
    controller.SetFilterDateTo(deTo->date().endOfDay());
    controller.ApplyFilter();
}

void TframeImageBrowser::btnSearchClearClick()
{
    cbSearchDateRange->setChecked(false);
    edtSearch->clear();
    btnRecursive->setChecked(false);
    // A change made by setChecked does not emit clicked, so btnRecursiveClick does not run and the
    // folder icon has to be updated here.
    UpdateSearchIcons();
    // Runs the search with the cleared fields, so the controller drops the old filter at once. The
    // two dates stay as they were, but no longer count.
    btnSearchClick();
}

void TframeImageBrowser::btnRecursiveClick()
{
    // Takes effect at the next search.
    UpdateSearchIcons();
}

// Opens the picked folder and remembers it for later. Success is judged by reading the
// controller's path back, so that path must be kept trimmed and with its trailing separator, as in
// folder, for the comparisons to hold.
void TframeImageBrowser::ShellFolderTreeFolderSelected(QObject *ASender, const QString &AFullPath)
{
    Q_UNUSED(ASender)
    brxTThumbnailController &controller = *brxThumbnailController;
    // Folders keep their letter case and compare exactly.
    const QString folder = AddTrailingBackslash(AFullPath.trimmed());
    // Picking the folder that is already open neither loads it again nor touches the settings.
    if (folder == controller.Path())
        return;
    controller.SetPath(AFullPath);
    if (controller.Path() != folder) {
        DlgShowMessage({TranslateText(QStringLiteral("Error")), TranslateText(QStringLiteral("Unable to open folder.")),
                        AFullPath});
        return;
    }
    // Stored only once the folder has opened, so a failed attempt keeps the last good path.
    FHost.Settings().FImageBrowserRecentPath = AFullPath;
    if (const brxTDBTranslation *translation = brxDBTranslation()) {
        translation->TranslatePopupMenu(pumThumbs);
        translation->TranslatePopupMenu(pumFolders);
    }
}

// Fills both metadata grids from the current record. Without rows each value is set to an empty
// text, so nothing from the previous record stays on show, and the dataset pointer, which may then
// be null, is not used.
void TframeImageBrowser::dsImagesDataChange()
{
    brxTDataSet *dataSet = DataSet();
    const bool rows = HasRows();
    for (const TInfoGrid &grid : InfoGrids()) {
        for (const brxTImageInfoRow &row : grid.FRows) {
            const QString text =
                rows ? brxTReportBoundSource::ValueText(dataSet->Value(QLatin1String(row.FColumn))) : QString();
            // The translated label is what the grid looks the row up by, so it must match the
            // label the row was given.
            grid.FGrid->UpdateValuebyProp(TranslateText(QLatin1String(row.FLabel)), text);
        }
        // One repaint is requested for each grid after its last row, not one for each value.
        grid.FGrid->viewport()->update();
    }
    // Without a current record there is no path to show, so the caption is left alone.
    if (rows)
        SetImageFullScreenCaption(CurrentFullPath());
}

void TframeImageBrowser::brxDBImageShowViewer()
{
    ShowImageFullScreen(FHost.MainForm(), FHost.Settings(), FHost.SkinManager(), brxDBImage->DataSource());
}

void TframeImageBrowser::mnuImageFullscreenClick()
{
    ShowImageFullScreen(FHost.MainForm(), FHost.Settings(), FHost.SkinManager(), dsImages);
    // The caption is otherwise set on a data change, and opening the viewer need not cause one, so
    // the current path is put in here.
    if (HasRows())
        SetImageFullScreenCaption(CurrentFullPath());
}

// Brings up a file by name in one of two ways. For another folder, the name is left with the
// controller and the folder tree is given the new path. For the folder already selected in the
// tree, the record is looked up directly, and nothing happens while no dataset is active.
void TframeImageBrowser::SetPathWithTarget(const QString &APath, const QString &AFileName)
{
    // Folders keep their letter case: only the blanks around them and a last "/" differ.
    if (RemoveTrailingBackslash(ShellFolderTree->Path().trimmed()) != RemoveTrailingBackslash(APath.trimmed())) {
        // Set before the tree gets its path, so that the name is already in place if the change
        // sets off a load.
        brxThumbnailController->FTarget = AFileName;
        ShellFolderTree->SetPath(APath);
        return;
    }
    if (brxTDataSet *dataSet = DataSet(); dataSet && dataSet->Active())
        dataSet->Locate(QStringLiteral("SRC_FILE_NAME"), AFileName);
}

// Null before a frame has been built and again after it is destroyed, so callers have to test the
// result.
TframeImageBrowser *frameImageBrowser()
{
    return GImageBrowser;
}

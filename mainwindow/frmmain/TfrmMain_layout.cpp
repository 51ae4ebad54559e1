// The main window's controls: the title bar and its menus, the tabs column, the hosts of
// the later panels, the Body and Metadata tabs and the timers.

#include "mainwindow/frmmain/TfrmMain.h"

#include "mainwindow/frmmain/brxTMainMenus.h"
#include "mainwindow/frmmain/brxTIptcFields.h"

#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsGroupBox.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsTabSheet.h"
#include "foundation/widgets/brxTDivider.h"
#include "foundation/widgets/brxTsWebLabel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Names a widget or timer and hands back the same pointer with its own type, so creation, naming
// and assignment fit in one expression. Ownership is untouched: the parent given to the
// constructor stays the owner. The name must be Latin-1 text.
template <class T> T *Named(T *AWidget, const char *AName)
{
    AWidget->setObjectName(QLatin1String(AName));
    return AWidget;
}

TsPanel *NewPanel(QWidget *AParent, const char *AName)
{
    return Named(new TsPanel(AParent), AName);
}

// The caption is read as Latin-1, so a caption typed with accents in a UTF-8 source would come out
// as two wrong characters per letter. The same holds for the other helpers here that take a
// caption.
TsButton *NewButton(QWidget *AParent, const char *AName, const char *ACaption)
{
    return Named(new TsButton(QString::fromLatin1(ACaption), AParent), AName);
}

// A combo box with its caption as a buddy label in the form layout.
TsComboBox *AddCombo(QFormLayout *ALayout, const char *AName, const char *ACaption)
{
    // The layout must already be installed on a widget, because that widget becomes the parent of
    // both the label and the box. A nested layout that has not been added yet would give null
    // here, so callers build the form layout with its panel as constructor argument.
    QWidget *parent = ALayout->parentWidget();
    auto *combo = Named(new TsComboBox(parent), AName);
    // The width hint comes from the minimum length of 8 characters set next, not from the items.
    // Lists filled later with long entries therefore do not widen the tabs column, which has no
    // horizontal scroll bar.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    auto *label = new TsLabel(QString::fromLatin1(ACaption), parent);
    label->setBuddy(combo);
    ALayout->addRow(label, combo);
    return combo;
}

// Works as AddCombo does and has the same precondition: the form layout must already belong to a
// widget.
TsEdit *AddEdit(QFormLayout *ALayout, const char *AName, const char *ACaption)
{
    QWidget *parent = ALayout->parentWidget();
    auto *edit = Named(new TsEdit(parent), AName);
    auto *label = new TsLabel(QString::fromLatin1(ACaption), parent);
    label->setBuddy(edit);
    ALayout->addRow(label, edit);
    return edit;
}

brxTsWebLabel *NewWebLabel(QWidget *AParent, const char *AName, const char *ACaption)
{
    auto *label = Named(new brxTsWebLabel(QString::fromLatin1(ACaption), AParent), AName);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// A section title with its line across the tab.
brxTDivider *NewDivider(QWidget *AParent, const char *AName, const char *ATitle)
{
    auto *divider = Named(new brxTDivider(AParent), AName);
    divider->SetTitleText(QString::fromLatin1(ATitle));
    divider->setFixedHeight(22);
    return divider;
}

// Appends the page at the end of the tab widget, so the order in which the build methods call this
// is the order of the tabs on screen.
TsTabSheet *AddTab(QTabWidget *ATabs, const char *AName, const char *ACaption)
{
    auto *sheet = Named(new TsTabSheet(ATabs), AName);
    ATabs->addTab(sheet, QString::fromLatin1(ACaption));
    // A page fills itself with the skin's form colours, as the window does.
    BRXTsSkinManager::SetSkinSection(sheet, QStringLiteral("FORM"));
    return sheet;
}

} // namespace

// Builds the whole window once, in an order the steps depend on. The menus come before the title
// bar, whose buttons copy the menu pointers, and the main area comes before the tabs, which are
// added to pcTabs. The minimum heights are taken only after the tabs are built, since they read
// each page's finished size hint; they are fixed numbers from then on, so rows added to those
// pages later do not raise them.
void TfrmMain::BuildControls()
{
    setObjectName(QStringLiteral("frmMain"));
    // Without the system frame there is no native caption or window buttons, so BuildTitleBar has
    // to supply both.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    auto *central = Named(new QWidget(this), "pnlClient");
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    BuildMenus();
    BuildTitleBar();
    layout->addWidget(pnlTitleBar);
    BuildMainArea();
    layout->addWidget(splMain, 1);
    BuildBodyTab();
    BuildMetadataTab();
    BuildTemplateEditors();
    BuildAskTab();
    BuildWebTriggerTab();
    BuildTCPIPTriggerTab();
    BuildWorkflowTabs();
    BuildSoundTriggerTab();
    BuildSpeechTriggerTab();
    BuildMotionTriggerTab();
    // A tab's controls keep their height; the tabs column scrolls instead.
    for (QWidget *page : {static_cast<QWidget *>(tsBody), static_cast<QWidget *>(tsMetadata),
                          static_cast<QWidget *>(tsAsk)})
        page->setMinimumHeight(page->sizeHint().height());
    BuildTimers();
    BuildLayersTabs();
}

// Takes each menu out of the hash by name and keeps it in a field. The hash itself is local and
// only carries the pointers across. A name that is not in it yields a null pointer and no error,
// so the strings here must match the keys that brxTMainMenus::Build uses.
void TfrmMain::BuildMenus()
{
    QHash<QString, QMenu *> menus;
    brxTMainMenus::Build(this, menus, FMenuItems);
    pumMainFile = menus.value(QStringLiteral("pumMainFile"));
    pumMainTools = menus.value(QStringLiteral("pumMainTools"));
    pumMainTriggers = menus.value(QStringLiteral("pumMainTriggers"));
    pumMainWorkflows = menus.value(QStringLiteral("pumMainWorkflows"));
    pumMainProfiles = menus.value(QStringLiteral("pumMainProfiles"));
    pumMainView = menus.value(QStringLiteral("pumMainView"));
    pumMainHelp = menus.value(QStringLiteral("pumMainHelp"));
}

// Lays out, from left to right, the menu buttons, the battery label and the window buttons. Both
// button groups are driven by tables whose first member is a reference to a field of the window,
// so the loops fill the fields directly. The menu pointers are copied when the table is made,
// which is why BuildMenus must have run by then.
void TfrmMain::BuildTitleBar()
{
    pnlTitleBar = NewPanel(this, "pnlTitleBar");
    pnlTitleBar->setFixedHeight(30);
    pnlTitleBar->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(pnlTitleBar);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(0);

    // The seven menu buttons, each dropping down its menu. A window narrowed to the tabs
    // column clips them rather than its window buttons.
    auto *menus = Named(new QWidget(pnlTitleBar), "pnlTitleMenus");
    // Ignored lets the layout shrink this strip to nothing whatever its buttons ask for, and the
    // stretch of 1 below gives it all spare width when there is room. With a normal policy the
    // buttons' widths would set a lower limit for the title bar.
    menus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *menuLayout = new QHBoxLayout(menus);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    menuLayout->setSpacing(0);
    const struct
    {
        TsButton *&FButton;
        const char *FName;
        const char *FCaption;
        QMenu *FMenu;
    } buttons[] = {
        {mnuFile, "mnuFile", "File", pumMainFile},
        {btnTools, "btnTools", "Tools", pumMainTools},
        {btnTriggers, "btnTriggers", "Triggers", pumMainTriggers},
        {btnWorkflows, "btnWorkflows", "Workflows", pumMainWorkflows},
        {btnProfiles, "btnProfiles", "Profiles", pumMainProfiles},
        {btnView, "btnView", "View", pumMainView},
        {btnHelp, "btnHelp", "Help", pumMainHelp},
    };
    for (const auto &b : buttons) {
        // The table is const, but that does not reach through the reference, so this assignment
        // still sets the window's own field.
        b.FButton = NewButton(menus, b.FName, b.FCaption);
        b.FButton->setFlat(true);
        b.FButton->setFocusPolicy(Qt::NoFocus);
        // The width follows the caption in the button's current font plus 16 pixels: a text 30
        // pixels wide gives a button of 46. It is computed once, so a later change of caption or
        // font needs it set again.
        b.FButton->setFixedWidth(b.FButton->fontMetrics().horizontalAdvance(b.FButton->text()) + 16);
        // Stored as a plain QObject pointer, so a reader must ask the variant for that type and
        // cast the result back to a menu.
        b.FButton->setProperty("DropDown", QVariant::fromValue(static_cast<QObject *>(b.FMenu)));
        // The lambda needs its own copy of the pointer. Capturing b by reference would leave it
        // pointing into the table, which is gone when this method returns.
        TsButton *button = b.FButton;
        connect(button, &QPushButton::clicked, this, [this, button] { MainMenuClick(button); });
        menuLayout->addWidget(button);
    }
    menuLayout->addStretch(1);
    layout->addWidget(menus, 1);
    lblBatteryPerc = Named(new TsLabel(QStringLiteral("--%"), pnlTitleBar), "lblBatteryPerc");
    // A hidden widget takes no room in the layout, so until the label is shown only the spacing of
    // 8 separates the menus from the window buttons.
    lblBatteryPerc->setVisible(false);
    layout->addWidget(lblBatteryPerc);
    layout->addSpacing(8);

    const struct
    {
        TsButton *&FButton;
        const char *FName;
        int FGlyph;
        void (TfrmMain::*FClick)();
    } windowButtons[] = {
        {btnTitleMinimize, "btnTitleMinimize", GlyphMinimize, &TfrmMain::btnTitleMinimizeClick},
        {btnTitleCycle, "btnTitleCycle", GlyphRestore, &TfrmMain::btnTitleCycleClick},
        {btnTitleClose, "btnTitleClose", GlyphClose, &TfrmMain::btnTitleCloseClick},
    };
    for (const auto &w : windowButtons) {
        w.FButton = NewButton(pnlTitleBar, w.FName, "");
        w.FButton->setFlat(true);
        w.FButton->setFocusPolicy(Qt::NoFocus);
        w.FButton->setFixedSize(34, 30);
        SetGlyph(w.FButton, w.FGlyph);
        // The signal carries a checked flag, which Qt drops because the handlers take no argument.
        connect(w.FButton, &QPushButton::clicked, this, w.FClick);
        layout->addWidget(w.FButton);
    }
}

// Sets both the picture and the ImageIndex property, so other code can tell from the property
// which glyph a button shows. Change glyphs through this method, or the two drift apart.
void TfrmMain::SetGlyph(TsButton *AButton, int AGlyph)
{
    // The title-bar image list: the desktop style's title-bar glyphs under their numbers.
    static const QHash<int, QStyle::StandardPixmap> Glyphs{
        {GlyphClose, QStyle::SP_TitleBarCloseButton},
        {GlyphRestore, QStyle::SP_TitleBarNormalButton},
        {GlyphMinimize, QStyle::SP_TitleBarMinButton},
        {GlyphMaximize, QStyle::SP_TitleBarMaxButton},
    };
    AButton->setProperty("ImageIndex", AGlyph);
    // A number missing from the table falls back to the restore glyph, while the property still
    // holds the number passed in. The icon is fetched from the style at this moment and does not
    // follow a later change of style.
    AButton->setIcon(style()->standardIcon(Glyphs.value(AGlyph, QStyle::SP_TitleBarNormalButton)));
    AButton->update();
}

// Splits the window into the tabs column on the left and the main area on the right. It creates
// pcTabs, which the tab builders need, and the two host panels with empty layouts ready to take
// their contents.
void TfrmMain::BuildMainArea()
{
    splMain = Named(new QSplitter(Qt::Horizontal, this), "splMain");
    // Dragging the splitter stops at each side's minimum size and cannot fold a side away.
    splMain->setChildrenCollapsible(false);

    pnlTabs = NewPanel(splMain, "pnlTabs");
    auto *tabsLayout = new QVBoxLayout(pnlTabs);
    tabsLayout->setContentsMargins(0, 0, 0, 0);
    tabsLayout->setSpacing(2);
    sScrollBox1 = Named(new QScrollArea(pnlTabs), "sScrollBox1");
    // The scroll area stretches the tab widget to fill the viewport but never below its minimum
    // height of 585. In a viewport 400 high the column scrolls; in one 800 high the tabs grow to
    // fill it.
    sScrollBox1->setWidgetResizable(true);
    sScrollBox1->setFrameShape(QFrame::NoFrame);
    sScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pcTabs = Named(new QTabWidget(sScrollBox1), "pcTabs");
    pcTabs->setMinimumHeight(585);
    // Moves the tab widget under the scroll area's viewport, which owns it from here on.
    sScrollBox1->setWidget(pcTabs);
    tabsLayout->addWidget(sScrollBox1, 1);
    gaFileTransfer = Named(new QProgressBar(pnlTabs), "gaFileTransfer");
    // Values are percentages. The bar starts hidden, so it leaves no gap under the tabs until it
    // is shown.
    gaFileTransfer->setRange(0, 100);
    gaFileTransfer->setTextVisible(false);
    gaFileTransfer->setFixedHeight(6);
    gaFileTransfer->setVisible(false);
    tabsLayout->addWidget(gaFileTransfer);
    splMain->addWidget(pnlTabs);

    // The live view and the image browser share the main area; the one in front shows.
    pnlMain = NewPanel(splMain, "pnlMain");
    auto *hosts = new QGridLayout(pnlMain);
    hosts->setContentsMargins(0, 0, 0, 0);
    pnlHOSTLiveView = NewPanel(pnlMain, "pnlHOSTLiveView");
    pnlHOSTImageBrowser = NewPanel(pnlMain, "pnlHOSTImageBrowser");
    for (TsPanel *host : {pnlHOSTLiveView, pnlHOSTImageBrowser}) {
        // Both hosts lie in the same grid cell, so the front one must paint its background or the
        // other would show through. Siblings created later lie on top, which puts
        // pnlHOSTImageBrowser in front until the other is raised.
        host->setAutoFillBackground(true);
        new QVBoxLayout(host);
        host->layout()->setContentsMargins(0, 0, 0, 0);
        hosts->addWidget(host, 0, 0);
    }
    splMain->addWidget(pnlMain);
    // The indexes follow the order of the addWidget calls above. With factors 0 and 1, extra width
    // goes to the main area and the tabs column keeps its width when the window is resized.
    splMain->setStretchFactor(0, 0);
    splMain->setStretchFactor(1, 1);
}

// Stacks the sections from top to bottom in one column. Controls in nested grids get tsBody as
// parent explicitly, because such a grid has no widget of its own until addLayout attaches it.
void TfrmMain::BuildBodyTab()
{
    tsBody = AddTab(pcTabs, "tsBody", "Body");
    auto *body = new QVBoxLayout(tsBody);
    body->setContentsMargins(6, 6, 6, 6);

    // Connection: the camera box and the two buttons; the divider's line shows how far a
    // connect has come.
    ccBodyConnection = NewDivider(tsBody, "ccBodyConnection", "Connection");
    body->addWidget(ccBodyConnection);
    auto *connection = new QGridLayout;
    cbCamera = Named(new TsComboBox(tsBody), "cbCamera");
    btnConnect = NewButton(tsBody, "btnConnect", "Connect");
    btnDisconnect = NewButton(tsBody, "btnDisconnect", "Disconnect");
    wlCantConnect = NewWebLabel(tsBody, "wlCantConnect", "How to Connect");
    // Spans all three columns, above the two buttons and the help link in the next row.
    connection->addWidget(cbCamera, 0, 0, 1, 3);
    connection->addWidget(btnConnect, 1, 0);
    connection->addWidget(btnDisconnect, 1, 1);
    connection->addWidget(wlCantConnect, 1, 2, Qt::AlignRight);
    body->addLayout(connection);

    // Exposure: the camera's own lists, filled once it is connected.
    ccBodyExposure = NewDivider(tsBody, "ccBodyExposure", "Exposure");
    body->addWidget(ccBodyExposure);
    pnlBodyExposure = NewPanel(tsBody, "pnlBodyExposure");
    auto *exposure = new QFormLayout(pnlBodyExposure);
    exposure->setContentsMargins(0, 2, 0, 2);
    cbExposureMode = AddCombo(exposure, "cbExposureMode", "Mode");
    cbShutterSpeed = AddCombo(exposure, "cbShutterSpeed", "Shutter");
    cbAperture = AddCombo(exposure, "cbAperture", "Aperture");
    cbExpComp = AddCombo(exposure, "cbExpComp", "Exp. Comp.");
    cbISO = AddCombo(exposure, "cbISO", "ISO");
    cbWBMode = AddCombo(exposure, "cbWBMode", "White Balance");
    cbExposureDelay = AddCombo(exposure, "cbExposureDelay", "Exposure Delay");
    body->addWidget(pnlBodyExposure);

    pnlBodyShoot = NewPanel(tsBody, "pnlBodyShoot");
    auto *shoot = new QGridLayout(pnlBodyShoot);
    shoot->setContentsMargins(0, 4, 0, 4);
    btnShootNoAF = NewButton(pnlBodyShoot, "btnShootNoAF", "Shoot");
    btnShootAF = NewButton(pnlBodyShoot, "btnShootAF", "AF Shoot");
    btnAFOnly = NewButton(pnlBodyShoot, "btnAFOnly", "AF");
    btnLiveView = NewButton(pnlBodyShoot, "btnLiveView", "Live View");
    btnBrowser = NewButton(pnlBodyShoot, "btnBrowser", "Browser");
    btnShootNoAF->setMinimumHeight(40);
    shoot->addWidget(btnShootNoAF, 0, 0, 1, 3);
    shoot->addWidget(btnShootAF, 1, 0);
    shoot->addWidget(btnAFOnly, 1, 1);
    shoot->addWidget(btnLiveView, 2, 0);
    shoot->addWidget(btnBrowser, 2, 1);
    wlLiveView = NewWebLabel(pnlBodyShoot, "wlLiveView", "Exploring Live View");
    shoot->addWidget(wlLiveView, 2, 2, Qt::AlignRight);
    body->addWidget(pnlBodyShoot);

    // Storage: image type and size, where pictures are saved, and the name templates.
    ccBodyStorage = NewDivider(tsBody, "ccBodyStorage", "Storage");
    body->addWidget(ccBodyStorage);
    pnlBodyStorage = NewPanel(tsBody, "pnlBodyStorage");
    auto *storage = new QFormLayout(pnlBodyStorage);
    storage->setContentsMargins(0, 2, 0, 2);
    cbImageType = AddCombo(storage, "cbImageType", "Image Type");
    cbImageSize = AddCombo(storage, "cbImageSize", "Image Size");
    cbSaveMedia = AddCombo(storage, "cbSaveMedia", "Save To");
    edtFolder = AddEdit(storage, "edtFolder", "Folder");
    edtFileName = AddEdit(storage, "edtFileName", "File Name");
    wlFilesFolders = NewWebLabel(pnlBodyStorage, "wlFilesFolders", "Files and Folders");
    // A row given one widget and no label spans both columns of the form.
    storage->addRow(wlFilesFolders);
    body->addWidget(pnlBodyStorage);

    ccBodyProfile = NewDivider(tsBody, "ccBodyProfile", "Profile - ");
    body->addWidget(ccBodyProfile);
    lbProfiles = Named(new QListWidget(tsBody), "lbProfiles");
    lbProfiles->setMinimumHeight(80);
    body->addWidget(lbProfiles);
    wlProfiles = NewWebLabel(tsBody, "wlProfiles", "Working with Profiles");
    body->addWidget(wlProfiles);

    auto *links = new QGridLayout;
    wlSupport = NewWebLabel(tsBody, "wlSupport", "Support");
    wlWhatsNew = NewWebLabel(tsBody, "wlWhatsNew", "What's New?");
    wlImageBrowser = NewWebLabel(tsBody, "wlImageBrowser", "The Image Browser");
    wlPreparing = NewWebLabel(tsBody, "wlPreparing", "Preparing your Camera");
    links->addWidget(wlPreparing, 0, 0);
    links->addWidget(wlImageBrowser, 0, 1);
    links->addWidget(wlWhatsNew, 1, 0);
    links->addWidget(wlSupport, 1, 1);
    body->addLayout(links);
    // Takes up spare height at the bottom, so the sections stay packed at the top.
    body->addStretch(1);
}

void TfrmMain::BuildMetadataTab()
{
    tsMetadata = AddTab(pcTabs, "tsMetadata", "Metadata");
    auto *layout = new QVBoxLayout(tsMetadata);
    auto *group = Named(new TsGroupBox(QStringLiteral("IPTC"), tsMetadata), "gbIPTC");
    auto *form = new QFormLayout(group);
    for (const brxTIptcField &field : brxTIptcFields::All())
        this->*field.FEdit = AddEdit(form, field.FName, field.FCaption);
    layout->addWidget(group);
    layout->addStretch(1);
}

// Creates a timer owned by the window and connected to its handler, but does not start it. The
// interval is in milliseconds. The timer is left repeating, Qt's default, so a started one keeps
// firing until something stops it.
QTimer *TfrmMain::NewTimer(const char *AName, int AInterval, void (TfrmMain::*AHandler)())
{
    auto *timer = Named(new QTimer(this), AName);
    timer->setInterval(AInterval);
    connect(timer, &QTimer::timeout, this, AHandler);
    return timer;
}

void TfrmMain::BuildTimers()
{
    // Created off; each handler that runs once switches its own timer off.
    tmrStartup = NewTimer("tmrStartup", 300, &TfrmMain::tmrStartupTimer);
    tmrShutDown = NewTimer("tmrShutDown", 4000, &TfrmMain::tmrShutDownTimer);
    tmrRestart = NewTimer("tmrRestart", 300, &TfrmMain::tmrRestartTimer);
    tmrFadeIn = NewTimer("tmrFadeIn", 500, &TfrmMain::tmrFadeInTimer);
    tmrMaximizeDetect = NewTimer("tmrMaximizeDetect", 200, &TfrmMain::tmrMaximizeDetectTimer);
    // If left running, this fires every 2000 milliseconds.
    tmrAutoConnect = NewTimer("tmrAutoConnect", 2000, &TfrmMain::tmrAutoConnectTimer);
    tmrConnect = NewTimer("tmrConnect", 500, &TfrmMain::tmrConnectTimer);
    // Made without NewTimer, so it gets a name and an owner but no interval and no handler here. A
    // QTimer's interval is 0 by default, which would fire on every pass of the event loop, so set
    // one before starting it.
    tmrLVIBToggle = new QTimer(this);
    tmrLVIBToggle->setObjectName(QStringLiteral("tmrLVIBToggle"));
}

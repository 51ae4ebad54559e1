/*
 * Holds the main window's menus as one constant table and turns it into Qt menus. Build first
 * makes an empty menu for each drop-down name, then walks the rows once from top to bottom, finds
 * each row's parent menu by name and adds a separator, submenu or action to it. The two hashes it
 * fills let the caller reach menus and items by name. Row order matters twice: it is the order on
 * screen, and a submenu's row must come before the rows that name it as parent.
 */
#include "mainwindow/frmmain/brxTMainMenus.h"

#include <QActionGroup>
#include <QMenu>

namespace {

using E = brxTMainMenuEntry;

// The fields left out take the defaults given in brxTMainMenuEntry. Helpers that need a later
// field must spell out all those before it, in declaration order.
constexpr E Item(const char *AMenu, const char *AName, const char *ACaption)
{
    return {AMenu, AName, ACaption};
}
// The values after the kind are group, tag, help topic, visible, developer and checked. For
// example, mnuToolsToolTips passes true and starts checked, while mnuToolsDSUSB leaves the default
// and starts unchecked.
constexpr E Check(const char *AMenu, const char *AName, const char *ACaption, bool AChecked = false)
{
    return {AMenu, AName, ACaption, E::Check, 0, 0, -1, true, false, AChecked};
}
// Rows with the same AGroup exclude each other, even across a separator, as mnuTriggersNone does
// with the five triggers above its line. To hide a row, the checked state and tag must be given
// too: mnuViewScale125 ends in false, 1, false, so it is unchecked, has tag 1 and is hidden.
constexpr E Radio(const char *AMenu, const char *AName, const char *ACaption, int AGroup, bool AChecked = false,
                  int ATag = 0, bool AVisible = true)
{
    return {AMenu, AName, ACaption, E::Radio, AGroup, ATag, -1, AVisible, false, AChecked};
}
// AName is also the key that child rows give as their AMenu, so renaming a submenu means changing
// those rows as well.
constexpr E Sub(const char *AMenu, const char *AName, const char *ACaption, bool ADeveloper = false)
{
    return {AMenu, AName, ACaption, E::Submenu, 0, 0, -1, true, ADeveloper};
}
constexpr E Line(const char *AMenu)
{
    return {AMenu, "", "-", E::Separator};
}
// ATopic stays in the table, as Build does not copy it to the action. It need not be unique:
// mnuHelpSearchKB1 and mnuHelpKB1 both carry 100, so only the name tells them apart.
constexpr E Help(const char *AMenu, const char *AName, const char *ACaption, int ATopic)
{
    return {AMenu, AName, ACaption, E::Item, 0, 0, ATopic};
}
// The last true is the developer mark. Build does not test it and makes the item like any other.
constexpr E Developer(const char *AMenu, const char *AName, const char *ACaption, E::TKind AKind = E::Item)
{
    return {AMenu, AName, ACaption, AKind, 0, 0, -1, true, true};
}

// Radio groups.
enum
{
    // Numbering starts at 1 because the other helpers store 0 for a row without a group.
    grpBrowser = 1,
    grpLiveView,
    grpLVImageSize,
    grpUIScale,
    grpTriggers,
    grpWorkflows,
};

// These names must match the AMenu of the rows meant for them. A drop-down has no row of its own,
// so Build gives it no caption and enters it in AMenus but not in AItems.
constexpr const char *DropDownNames[] = {"pumMainFile",     "pumMainTools", "pumMainTriggers", "pumMainWorkflows",
                                         "pumMainProfiles", "pumMainView",  "pumMainHelp"};

// Names must be unique over the whole table, because a later insert under the same name replaces
// the earlier one in Build's hashes. Only mnuViewLVImageSizeVGA starts as a checked radio item, so
// the other five groups begin with nothing selected.
constexpr E Table[] = {
    // File
    Item("pumMainFile", "mnuFileLanguage", "Language..."),
    Item("pumMainFile", "mnuFileRestartWIA", "Restart WIA..."),
    Line("pumMainFile"),
    Item("pumMainFile", "mnuFileExit", "Exit"),

    // Tools
    Item("pumMainTools", "mnuToolsThemes", "Themes..."),
    Item("pumMainTools", "mnuToolsShortcuts", "Shortcuts..."),
    Item("pumMainTools", "mnuToolsPreferences", "Preferences..."),
    Item("pumMainTools", "mnuToolsMagnifier", "UI Magnifier..."),
    Check("pumMainTools", "mnuToolsToolTips", "Tooltips", true),
    Line("pumMainTools"),
    Item("pumMainTools", "mnuToolsCalibrateWB", "Calibrate WB..."),
    Check("pumMainTools", "mnuToolsDSUSB", "DSUSB"),
    Check("pumMainTools", "mnuToolsExposurePreview", "Exposure Preview"),
    Item("pumMainTools", "mnuToolsSetClock", "Set Clock..."),

    // Triggers
    Radio("pumMainTriggers", "mnuTriggersWeb", "Web", grpTriggers, false, 91),
    Radio("pumMainTriggers", "mnuTriggersSound", "Sound", grpTriggers, false, 111),
    Radio("pumMainTriggers", "mnuTriggersTCPIP", "TCP/IP", grpTriggers, false, 102),
    Radio("pumMainTriggers", "mnuTriggersSpeech", "Speech", grpTriggers, false, 105),
    Radio("pumMainTriggers", "mnuTriggersMotion", "Motion", grpTriggers, false, 108),
    Line("pumMainTriggers"),
    Radio("pumMainTriggers", "mnuTriggersNone", "Disabled", grpTriggers, false, 90),

    // Workflows
    Radio("pumMainWorkflows", "mnuWorkflowHDR", "HDR", grpWorkflows, false, 57),
    Radio("pumMainWorkflows", "mnuWorkflowBulb", "Bulb", grpWorkflows, false, 68),
    Radio("pumMainWorkflows", "mnuWorkflowBurst", "Burst", grpWorkflows, false, 64),
    Radio("pumMainWorkflows", "mnuWorkflowPulse", "Pulse", grpWorkflows, false, 67),
    Radio("pumMainWorkflows", "mnuWorkflowBatch", "Batch", grpWorkflows, false, 52),
    Radio("pumMainWorkflows", "mnuWorkflowTimelapse", "Time-lapse", grpWorkflows, false, 53),
    Radio("pumMainWorkflows", "mnuWorkflowStopMotion", "Stop Motion", grpWorkflows, false, 54),
    Radio("pumMainWorkflows", "mnuWorkflowLongExposure", "Long Exposure", grpWorkflows, false, 72),
    Radio("pumMainWorkflows", "mnuWorkflowFocusStacking", "Focus Stacking", grpWorkflows, false, 56),
    Line("pumMainWorkflows"),
    Radio("pumMainWorkflows", "mnuWorkflowNone", "Disabled", grpWorkflows, false, 50),

    // Profiles
    Item("pumMainProfiles", "actProfilesSave", "Save..."),
    Item("pumMainProfiles", "actProfilesNew", "New..."),
    Item("pumMainProfiles", "actProfilesCopy", "Copy..."),
    Item("pumMainProfiles", "actProfilesDelete", "Delete..."),
    Line("pumMainProfiles"),
    Item("pumMainProfiles", "actProfilesPrint", "Print..."),

    // View
    Radio("pumMainView", "mnuBrowserAttached", "Browser - Attached", grpBrowser),
    Radio("pumMainView", "mnuBrowserDetached", "Browser - Detached", grpBrowser),
    Radio("pumMainView", "mnuBrowserHidden", "Browser - Hidden", grpBrowser),
    Line("pumMainView"),
    Radio("pumMainView", "mnuViewLiveViewAttached", "Live View - Attached", grpLiveView),
    Radio("pumMainView", "mnuViewLiveViewDetached", "Live View - Detached", grpLiveView),
    Sub("pumMainView", "mnuViewLVImageSize", "Live View Quality"),
    Radio("mnuViewLVImageSize", "mnuViewLVImageSizeQVGA", "Low", grpLVImageSize),
    Radio("mnuViewLVImageSize", "mnuViewLVImageSizeVGA", "Medium", grpLVImageSize, true),
    Radio("mnuViewLVImageSize", "mnuViewLVImageSizeXGA", "High", grpLVImageSize),
    Item("pumMainView", "mnuLiveViewMonitor", "Live View Monitor..."),
    Line("pumMainView"),
    Check("pumMainView", "mnuViewLayers", "Live View Layers"),
    Check("pumMainView", "mnuViewAsk", "Ask"),
    Check("pumMainView", "mnuViewFlash", "Flash"),
    Check("pumMainView", "mnuViewMetadata", "Metadata"),
    Line("pumMainView"),
    Sub("pumMainView", "mnuViewWindowSize", "Set Main Window Size"),
    Item("mnuViewWindowSize", "N39", "800 x 600"),
    Item("mnuViewWindowSize", "N800x1", "1024 x 768"),
    Item("mnuViewWindowSize", "N40", "1152 x 864"),
    Item("mnuViewWindowSize", "N42", "1280 x 720"),
    Item("mnuViewWindowSize", "N43", "1920 x 1080"),
    Item("mnuViewWindowSize", "N44", "2560 x 1440"),
    Line("mnuViewWindowSize"),
    Item("mnuViewWindowSize", "S2a1", "Shrink"),
    Radio("pumMainView", "mnuViewScaleAuto", "Automatic", grpUIScale, false, 4, false),
    Radio("pumMainView", "mnuViewScale100", "100%", grpUIScale, false, 0, false),
    Radio("pumMainView", "mnuViewScale125", "125%", grpUIScale, false, 1, false),
    Item("pumMainView", "mnuViewResetUI", "Reset UI Layout..."),

    // Help
    Help("pumMainHelp", "mnuHelpSearchKB1", "Search Knowledge Base...", 100),
    Line("pumMainHelp"),
    Sub("pumMainHelp", "mnuHelpInstallation1", "Installation"),
    Help("mnuHelpInstallation1", "mnuHelpInstallationInstalling1", "Installing...", 111),
    Help("mnuHelpInstallation1", "mnuHelpInstallationReleaseNotes1", "Release Notes...", 112),
    Help("mnuHelpInstallation1", "mnuHelpInstallationCameras1", "Supported Cameras...", 113),
    Help("mnuHelpInstallation1", "mnuHelpInstallationHardware1", "Supported Hardware...", 114),
    Help("mnuHelpInstallation1", "mnuHelpInstallationOS1", "Supported Operating Systems...", 115),
    Sub("pumMainHelp", "mnuHelpPS1", "Product Support"),
    Help("mnuHelpPS1", "mnuHelpPSNikon1", "About Nikon...", 200),
    Help("mnuHelpPS1", "mnuHelpPSSupport1", "Requesting Support...", 204),
    Sub("pumMainHelp", "mnhHelpGettingStarted1", "Getting Started"),
    Help("mnhHelpGettingStarted1", "mnhHelpGettingStartedTour1", "A Quick Tour...", 500),
    Help("mnhHelpGettingStarted1", "mnhHelpGettingStartedUI1", "Adjusting the User Interface Colors...", 501),
    Help("mnhHelpGettingStarted1", "mnhHelpGettingStartedConnecting1", "Connecting to your Camera...", 502),
    Help("mnhHelpGettingStarted1", "mnhHelpGettingStartedNav1", "Navigating the User Interface...", 503),
    Help("mnhHelpGettingStarted1", "mnhHelpGettingStartedPrep1", "Preparing your Camera...", 504),
    Help("mnhHelpGettingStarted1", "mnhHelpGettingStartedLanguage1", "Setting the Language...", 505),
    Help("mnhHelpGettingStarted1", "mnhHelpGettingStartedMag1", "The UI Magnifier...", 506),
    Sub("pumMainHelp", "mnuHelpCore1", "Core Concepts"),
    Help("mnuHelpCore1", "mnuHelpCoreFocusing1", "Focusing...", 600),
    Help("mnuHelpCore1", "mnuHelpCoreFiles1", "Files and Folders...", 601),
    Help("mnuHelpCore1", "mnuHelpCoreProfiles1", "Using Profiles...", 602),
    Help("mnuHelpCore1", "mnuHelpCoreCapturing1", "Capturing Images...", 603),
    Help("mnuHelpCore1", "mnuHelpCoreVideo1", "Recording Video...", 604),
    Help("mnuHelpCore1", "UsingGPUModeLiveView2", "Using GPU-Mode Live View...", 605),
    Help("mnuHelpCore1", "mnuHelpCoreLV1", "Using Non-GPU-Mode Live View...", 606),
    Help("mnuHelpCore1", "mnuHelpCoreBrowser1", "Using the Image Browser...", 607),
    Help("mnuHelpCore1", "mnuHelpCoreWB1", "Calibrating the White Balance...", 608),
    Help("mnuHelpCore1", "mnuHelpCoreMeta1", "Configuring Metadata...", 609),
    Help("mnuHelpCore1", "mnuHelpCoreShortcuts1", "Keyboard Shortcuts...", 610),
    Sub("pumMainHelp", "mnuHelpWorkflows1", "Workflows"),
    Help("mnuHelpWorkflows1", "mnuHelpWorkflowsBatch1", "Batch...", 700),
    Help("mnuHelpWorkflows1", "mnuHelpWorkflowsBurst1", "Burst...", 701),
    Help("mnuHelpWorkflows1", "mnuHelpWorkflowsFS1", "Focus Stacking...", 702),
    Help("mnuHelpWorkflows1", "mnuHelpWorkflowsHDR1", "HDR...", 703),
    Help("mnuHelpWorkflows1", "mnuHelpWorkflowsLE1", "Long Exposure...", 704),
    Help("mnuHelpWorkflows1", "mnuHelpWorkflowsSM1", "Stop Motion...", 705),
    Help("mnuHelpWorkflows1", "mnuHelpWorkflowsTL1", "Time-lapse...", 706),
    Sub("pumMainHelp", "mnuHelpTriggers1", "Triggers"),
    Help("mnuHelpTriggers1", "mnuHelpTriggersMotion1", "Motion Detection...", 800),
    Help("mnuHelpTriggers1", "mnuHelpTriggerPPT1", "Powerpoint Remote...", 801),
    Help("mnuHelpTriggers1", "mnuHelpTriggerSound1", "Sound...", 802),
    Help("mnuHelpTriggers1", "mnuHelpTriggerTCIPIP1", "TCP/IP...", 803),
    Help("mnuHelpTriggers1", "mnuHelpTriggerVoice1", "Voice Command...", 804),
    Help("mnuHelpTriggers1", "mnuHelpTriggerWeb1", "Web Browser...", 805),
    Sub("pumMainHelp", "mnuHelpIntegration1", "Integration"),
    Help("mnuHelpIntegration1", "mnuHelpIntegrationSS1", "Focus Stacking with a Stackshot...", 901),
    Help("mnuHelpIntegration1", "mnuHelpIntegrationZS1", "Focus Stacking with Zerene Stacker...", 902),
    Help("mnuHelpIntegration1", "mnuHelpIntegrationBatch1", "Post-processing with Batch Files...", 903),
    Help("mnuHelpIntegration1", "mnuHelpIntegrationDSUSB1", "Using a DSUSB External Trigger...", 904),
    Sub("pumMainHelp", "mnuHelpOther1", "Other"),
    Help("mnuHelpOther1", "mnuHelpOtherFlash1", "Internal Flash...", 1000),
    Help("mnuHelpOther1", "mnuHelpOtherPreferences1", "Preferences...", 1001),
    Help("mnuHelpOther1", "mnuHelpOtherClock1", "Setting the Clock...", 1002),
    Help("mnuHelpOther1", "mnuHelpOtherBulb1", "Using Bulb Mode...", 1003),
    Sub("pumMainHelp", "mnuHelpTS1", "Troubleshooting"),
    Help("mnuHelpTS1", "mnuHelpTSConnection1", "Connections...", 300),
    Help("mnuHelpTS1", "mnuHelpTSFocusing1", "Focusing...", 301),
    Help("mnuHelpTS1", "U2", "USB...", 302),
    Line("pumMainHelp"),
    Help("pumMainHelp", "mnuHelpKB1", "Knowledge Base...", 100),
    Help("pumMainHelp", "mnuHelpQuestion1", "Ask Us a Question...", 400),
    Help("pumMainHelp", "mnuHelpVideos1", "Tutorial Videos...", 401),
    Line("pumMainHelp"),
    Item("pumMainHelp", "mnuAbout1", "About..."),
    Sub("pumMainHelp", "mnuSupport1", "Debug", true),
    Developer("mnuSupport1", "mnuSQLMonitor1", "SQL Monitor"),
    Developer("mnuSupport1", "mnuPerformance1", "Performance"),
    Developer("mnuSupport1", "mnuHelpStateDesigner1", "State Designer"),
    Item("mnuSupport1", "mnuDebugLogViewer1", "Command Stack"),
    Developer("mnuSupport1", "mnuHelpResposityDebugger1", "Repository Debugger"),
    Developer("mnuSupport1", "mnuDebugSaveLiveViewDataBlock1", "Save a Live View Data Block", E::Check),
};

} // namespace

// The span points at constant data that lasts as long as the program, so a caller may keep it.
std::span<const brxTMainMenuEntry> brxTMainMenus::Entries()
{
    return Table;
}

std::span<const char *const> brxTMainMenus::DropDowns()
{
    return DropDownNames;
}

// The hashes only borrow: the menus belong to AOwner through their Qt parents, and the pointers
// dangle once it is deleted. A second call with the same hashes would overwrite the pointers while
// the first menus stay alive under AOwner.
void brxTMainMenus::Build(QWidget *AOwner, QHash<QString, QMenu *> &AMenus, QHash<QString, QAction *> &AItems)
{
    for (const char *name : DropDownNames) {
        auto *menu = new QMenu(AOwner);
        menu->setObjectName(QLatin1String(name));
        AMenus.insert(menu->objectName(), menu);
    }
    QHash<int, QActionGroup *> groups;
    for (const E &entry : Table) {
        // A null result means a misspelt AMenu or a child row placed above its submenu's row; the
        // assert stops a debug build there.
        QMenu *menu = AMenus.value(QLatin1String(entry.FMenu));
        Q_ASSERT(menu);
        // Captions are read as Latin-1, so characters outside that set would come out wrong.
        const QString caption = QString::fromLatin1(entry.FCaption);
        QAction *action = nullptr;
        switch (entry.FKind) {
        case E::Separator:
            menu->addSeparator();
            // This continues the for loop rather than leaving the switch, so the code below never
            // meets the null action of a separator, and separators get no entry in AItems.
            continue;
        case E::Submenu: {
            // The parent is given here because addMenu does not take ownership of the submenu.
            auto *submenu = new QMenu(caption, menu);
            submenu->setObjectName(QLatin1String(entry.FName));
            AMenus.insert(submenu->objectName(), submenu);
            // The result is the submenu's own menu action. A name such as mnuViewLVImageSize
            // therefore stands in both hashes: the QMenu in AMenus, which receives the child rows,
            // and the QAction in AItems, through which the entry can be hidden or disabled.
            action = menu->addMenu(submenu);
            break;
        }
        default:
            action = new QAction(caption, menu);
            menu->addAction(action);
            break;
        }
        action->setObjectName(QLatin1String(entry.FName));
        // Rows without a tag store 0, which is also the tag mnuViewScale100 is given, so 0 does
        // not prove that a tag is missing.
        action->setProperty("Tag", entry.FTag);
        // Hidden rows, such as the three UI scale items, are still built and entered in AItems, so
        // they can be found and shown later.
        action->setVisible(entry.FVisible);
        if (entry.FKind == E::Check || entry.FKind == E::Radio) {
            action->setCheckable(true);
            // The caller has connected nothing to the new action yet, so setting the starting
            // state runs none of its handlers.
            action->setChecked(entry.FChecked);
        }
        if (entry.FKind == E::Radio) {
            // A group number met for the first time yields a null pointer, and the reference
            // stores the new group straight into the hash. The menu of the first row owns the
            // group: for grpWorkflows the HDR row creates it and the nine later rows join.
            QActionGroup *&group = groups[entry.FGroup];
            if (!group)
                group = new QActionGroup(menu);
            // A QActionGroup is exclusive by default, so checking one action unchecks the others.
            // It accepts an already checked action as its current one, which lets the state be set
            // beforehand.
            group->addAction(action);
        }
        AItems.insert(action->objectName(), action);
    }
}

/*
 * Builds the widget trees that the GUI state rules act on: one root widget for the main window and
 * one for the live-view frame. The constructor first creates the controls that need a particular
 * type, position or content, then walks the rule table and adds a plain control for each row whose
 * name is not there yet. Attach hands both roots and the environment to a manager. The lookup
 * methods then find controls by object name, so a test can set them up and read back what a rule
 * did.
 */
#include "FakeMainWindow.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/StateManagerDynamic.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char *const ComboBoxes[] = {
    "cbImageType",        "cbImageSize",       "gbLVImageRotationOverride", "cbFlashMode",
    "cbFlashModeBuiltIn", "cbFlashModeGroupA", "cbFlashModeGroupB",
};

const char *const PlainWidgets[] = {
    "cbFlashTTLComp",          "cbFlashManualPower",      "cbFlashCompBuiltInManual",
    "cbFlashCompBuiltInTTL",   "cbFlashCompGroupAManual", "cbFlashCompGroupATTLAA",
    "cbFlashCompGroupBManual", "cbFlashCompGroupBTTLAA",  "cbFlashChannel",
};

const char *const Actions[] = {
    "actProfilesPrint", "mnuViewFlash",      "mnuFileLanguage",        "mnuFileExit",
    "mnuToolsThemes",   "mnuToolsShortcuts", "mnuToolsMagnifier",      "mnuTriggersTCPIP",
    "mnuTriggersNone",  "mnuWorkflowBulb",   "mnuBrowserAttached",     "mnuBrowserDetached",
    "mnuBrowserHidden", "mnuViewMetadata",   "mnuViewLVImageSizeQVGA", "mnuViewLVImageSizeVGA",
};

// AParent may be null: the caller must then pass the object on to an owner, as is done with the
// tab pages below.
template <class T> T *Named(QWidget *AParent, const QString &AName)
{
    auto *object = new T(AParent); // owned by AParent
    object->setObjectName(AName);
    return object;
}

// Searches the whole subtree below ARoot but not ARoot itself.
bool Has(const QObject *ARoot, const QString &AName)
{
    return ARoot->findChild<QObject *>(AName) != nullptr;
}

} // namespace

FakeMainWindow::FakeMainWindow() : FMain(std::make_unique<QWidget>()), FLiveView(std::make_unique<QWidget>())
{
    FMain->setObjectName(QStringLiteral("frmMain"));
    FLiveView->setObjectName(QStringLiteral("frameLiveView"));

    auto *layout = new QVBoxLayout(FMain.get());
    auto *pages = Named<QTabWidget>(FMain.get(), QStringLiteral("pcWorkflows"));
    layout->addWidget(pages);
    auto *stackshot = Named<QWidget>(FMain.get(), QStringLiteral("pnlFSStackshotControls"));
    // Placed at index 0, above the tab widget, so a rule that docks the panel at the bottom has to
    // move it.
    layout->insertWidget(0, stackshot);
    stackshot->setVisible(false);
    layout->addWidget(Named<QWidget>(FMain.get(), QStringLiteral("pnlFSOther")));

    for (const char *name : ComboBoxes)
        Named<QComboBox>(FMain.get(), QLatin1String(name));
    for (const char *name : PlainWidgets)
        Named<QWidget>(FMain.get(), QLatin1String(name));
    for (const char *name : Actions)
        Named<QAction>(FMain.get(), QLatin1String(name));
    Named<QGroupBox>(FMain.get(), QStringLiteral("gbFlashCommander"));
    Named<QCheckBox>(FMain.get(), QStringLiteral("cbLVImageCopystandMode"));
    Named<QMenu>(FMain.get(), QStringLiteral("mnuFile"));

    // The order matters because rules and tests select by index: 1 is "Rotation - Level" and 3 is
    // "Rotation - Clockwise".
    for (const char *item : {"Rotation - Auto", "Rotation - Level", "Rotation - Counterclockwise",
                             "Rotation - Clockwise", "Rotation - Invert"})
        Combo(QStringLiteral("gbLVImageRotationOverride"))->addItem(QLatin1String(item));

    // Runs last, so a control already created above with its special type is kept and not doubled
    // by a generic button.
    for (const brxTGuiRule &rule : GuiRules()) {
        // A row with any window name other than frmMain ends up in the live-view frame.
        QWidget *window = rule.FWindow == QLatin1String("frmMain") ? FMain.get() : FLiveView.get();
        if (Has(window, rule.FControl))
            continue;
        // The page is created without a parent because addTab reparents it into the tab widget,
        // which then owns it.
        if (rule.FTabVisible)
            pages->addTab(Named<QWidget>(nullptr, rule.FControl), rule.FControl);
        else if (rule.FControl.startsWith(QLatin1String("mnu")))
            Named<QAction>(window, rule.FControl);
        else
            Named<QPushButton>(window, rule.FControl);
    }
}

FakeMainWindow::~FakeMainWindow() = default;

// The environment is passed by address, so changes a test makes to FEnvironment later are seen by
// the rules, and this object has to outlive the manager's use of it.
void FakeMainWindow::Attach(BRXTGuiStateManager &AManager)
{
    AManager.Registry().RegisterWindow(QStringLiteral("frmMain"), FMain.get());
    AManager.Registry().RegisterWindow(QStringLiteral("frameLiveView"), FLiveView.get());
    AManager.SetEnvironment(&FEnvironment);
}

QObject *FakeMainWindow::Control(const QString &AName) const
{
    return FMain->findChild<QObject *>(AName);
}

QObject *FakeMainWindow::LiveViewControl(const QString &AName) const
{
    // The frame can be gone after DestroyLiveViewFrame, in which case every name gives null.
    return FLiveView ? FLiveView->findChild<QObject *>(AName) : nullptr;
}

QComboBox *FakeMainWindow::Combo(const QString &AName) const
{
    // Null both when no control has the name and when the control is not a combo box.
    return qobject_cast<QComboBox *>(Control(AName));
}

QAbstractButton *FakeMainWindow::Button(const QString &AName) const
{
    return qobject_cast<QAbstractButton *>(Control(AName));
}

/*
 * Carries a profile's stored values into the main window, the live-view frame and the image
 * browser, and back, driven by one table of rows. Apply walks the table in its own order: it reads
 * a value with its default, sets the control, runs the row's handlers and last writes the frame's
 * layer. Save walks the same table sorted by save order and stores what the controls or layers
 * hold. Both first rebuild the index that finds controls by object name, and both return at once
 * when no profile is open. FToggled links setting a control to the click step that follows, so
 * that one change is not signalled twice.
 */
#include "mainwindow/profiles/brxTProfileEngine.h"

#include "camera/core/brxCamFeatures.h"
#include "camera/core/brxTBody.h"
#include "camera/controller/brxTCamController.h"
#include "catalogue/browser/TframeImageBrowser.h"
#include "foundation/delphi/DelphiDateTime.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/StateManagerLocal.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/brxTColorProfile.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "foundation/widgets/brxTCollapsibleContainer.h"
#include "foundation/widgets/brxTColorTrackBar.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/glpanel/brxTGLLVDisplayProperties.h"
#include "liveview/motion/BRXGR32OverlayMotionDetect.h"
#include "liveview/overlays/BRXGR32OverlayEdges.h"
#include "liveview/overlays/BRXGR32OverlayGrid.h"
#include "liveview/overlays/BRXGR32OverlayHistogram.h"
#include "liveview/overlays/BRXGR32OverlayHistogramInner.h"
#include "liveview/overlays/BRXGR32OverlayHistogramOuter.h"
#include "liveview/overlays/BRXGR32OverlayOnionSkin.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "mainwindow/frmmain/TfrmMain.h"
#include "mainwindow/profiles/brxTProfileColour.h"
#include "mainwindow/profiles/brxTProfileKey.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace {

using A = brxTProfileAccess;
using W = brxTProfileApplyWhen;
using S = brxTProfileSaveWhen;
using K = brxTProfileKind;

// Asked of CamHasFeature: a body without this feature gets no live-view image size from the
// profile.
constexpr int LVImageSizeFeature = 19;
// How far apply scrolls the layers tab up: to its top.
constexpr int LayersScrollUp = 1000;
// The edge filter's bias once the focus-peaking opacity is set: marks show only above it.
constexpr int EdgesBias = 15;

// The position in this array is the stored number: 0 is QVGA, 1 is VGA and 2 is XGA. A different
// order would change the meaning of profiles already saved.
const char *const LVImageSizeItems[] = {"mnuViewLVImageSizeQVGA", "mnuViewLVImageSizeVGA", "mnuViewLVImageSizeXGA"};

// Dereferences the global profile unchecked, so it must exist before this is called; Apply and
// Save return early when it does not.
brxTDBProfile &Profiles()
{
    return *brxDBProfile();
}

// Reads of a whole apply come from one query of the profile's rows.
class TPreloadScope
{
public:
    TPreloadScope() { Profiles().Preload(); }
    // Ends the preload on every way out of the scope, an exception included.
    ~TPreloadScope() { Profiles().EndPreload(); }
    // A copy would end the same preload a second time from its own destructor.
    TPreloadScope(const TPreloadScope &) = delete;
    TPreloadScope &operator=(const TPreloadScope &) = delete;
};

// The published property of the GPU display panel a "LV.GL..." key names.
QString PanelPropertyName(const brxTProfileKey &ARow)
{
    // Cuts the first five characters without checking them, so "LV.GLxyz" gives "xyz"; the key
    // must start with "LV.GL".
    return QString::fromLatin1(ARow.FKey).mid(int(qstrlen("LV.GL")));
}

// Answers nullptr for a name that is not in the list, which callers take as "no colour here". The
// list holds functions rather than layers, so the viewer is asked only for the layer that matches.
BRXGR32ViewerOverlay *ColourLayer(brxTImageViewer &AViewer, const QString &ALayer)
{
    const struct
    {
        const char *FName;
        BRXGR32ViewerOverlay *(*FLayer)(brxTImageViewer &);
    } layers[] = {
        {"Edges", [](brxTImageViewer &AView) -> BRXGR32ViewerOverlay * { return AView.EdgesLayer(); }},
        {"Grid", [](brxTImageViewer &AView) -> BRXGR32ViewerOverlay * { return AView.GridLayer(); }},
        {"HistInner", [](brxTImageViewer &AView) -> BRXGR32ViewerOverlay * { return AView.HistInnerLayer(); }},
        {"HistOuter", [](brxTImageViewer &AView) -> BRXGR32ViewerOverlay * { return AView.HistOuterLayer(); }},
        {"MotionDetect", [](brxTImageViewer &AView) -> BRXGR32ViewerOverlay * { return AView.MotionDetectLayer(); }},
    };
    for (const auto &layer : layers)
        if (ALayer == QLatin1String(layer.FName))
            return layer.FLayer(AViewer);
    return nullptr;
}

// Fetched at each use, so that a system colour follows the palette in force at that moment.
QPalette Palette()
{
    return QApplication::palette();
}

// Save's order over the table.
const std::vector<const brxTProfileKey *> &SaveOrder()
{
    // Built at the first save and kept from then on. It holds pointers to the table's rows, so the
    // rows have to stay in place.
    static const std::vector<const brxTProfileKey *> order = [] {
        std::vector<const brxTProfileKey *> rows;
        for (const brxTProfileKey &row : brxTProfileKey::All())
            rows.push_back(&row);
        // Stable, so rows with equal save order keep their table order: orders 2, 1, 2 become 1,
        // 2, 2 with the first 2 still ahead of the other.
        std::stable_sort(rows.begin(), rows.end(), [](const brxTProfileKey *ALeft, const brxTProfileKey *ARight) {
            return ALeft->FSaveOrder < ARight->FSaveOrder;
        });
        return rows;
    }();
    return order;
}

// The reverse of the translation SetControl makes when it fills a web list, so that stored
// captions do not depend on the interface language. Without a translation database the text stays
// as it is.
QString TranslateBackText(const QString &AText)
{
    brxTDBTranslation *translation = brxDBTranslation();
    return translation ? translation->TranslateBack(AText) : AText;
}

} // namespace

// Keeps a reference only, so the window has to outlive the engine.
brxTProfileEngine::brxTProfileEngine(TfrmMain &AMain) : FMain(AMain) {}

// Without a state manager the answer is no, and the camera rows then take their offline path.
bool brxTProfileEngine::Connected() const
{
    return BRXGuiStateManager() && BRXGuiStateManager()->InState(gsConnected);
}

// The one setting that decides, in ApplyTakes and in SaveTakes, whether camera-bound rows take
// part.
bool brxTProfileEngine::Adjusting() const
{
    return FMain.Settings()->FProfilesAdjustBodySettings;
}

// Null while there is no live-view frame, so callers test the result before they touch a layer.
brxTImageViewer *brxTProfileEngine::FrameViewer()
{
    TframeLiveView *frame = TframeLiveView::Global();
    return frame ? frame->ImageViewer() : nullptr;
}

bool brxTProfileEngine::FrameExists()
{
    return TframeLiveView::Global() != nullptr;
}

bool brxTProfileEngine::BrowserExists()
{
    return frameImageBrowser() != nullptr;
}

// A browser row is looked up in the browser alone. Otherwise a menu item wins over an indexed
// control of the same name, and an unknown name gives null. IndexControls must have run before, or
// only menu items are found.
QObject *brxTProfileEngine::Find(const QString &AName, bool AInBrowser) const
{
    if (AInBrowser) {
        QObject *browser = frameImageBrowser();
        return browser ? browser->findChild<QObject *>(AName) : nullptr;
    }
    if (QAction *item = FMain.MenuItem(AName))
        return item;
    return FControls.value(AName).data();
}

// One walk over the objects replaces a search of the tree for each row. It is repeated at every
// Apply and Save, so that controls created or removed in between are accounted for.
void brxTProfileEngine::IndexControls()
{
    FControls.clear();
    // The live-view frame may stand in a window of its own; the window's controls win.
    QList<QObject *> objects = FMain.findChildren<QObject *>();
    if (TframeLiveView *frame = TframeLiveView::Global())
        objects += frame->findChildren<QObject *>();
    // The first object with a name stays. The window's objects stand at the front of the list, so
    // a frame control of the same name, or one met twice because the frame lies inside the window,
    // is left out.
    for (QObject *object : std::as_const(objects))
        if (!object->objectName().isEmpty() && !FControls.contains(object->objectName()))
            FControls.insert(object->objectName(), object);
}

// Null both for a row that names no control and for a name that is not found; only browser rows
// search the browser.
QObject *brxTProfileEngine::Control(const brxTProfileKey &ARow) const
{
    if (!ARow.FControl)
        return nullptr;
    return Find(QLatin1String(ARow.FControl), ARow.FApply == W::Browser);
}

// Neither Apply nor Save clears the set, so a key is logged at its first miss and not again at
// each later run, even if the reason then differs. FSkippedOrder keeps the order in which the keys
// were first missed.
void brxTProfileEngine::Skip(const brxTProfileKey &ARow, const QString &AWhat)
{
    if (FSkipped.contains(ARow.Key()))
        return;
    FSkipped.insert(ARow.Key());
    FSkippedOrder << ARow.Key();
    qWarning("Profile key %s passed over: no %s", ARow.FKey, qPrintable(AWhat));
}

// ---- apply ---------------------------------------------------------------------------------

QVariant brxTProfileEngine::Default(const brxTProfileKey &ARow) const
{
    using R = brxTProfileDefaultRule;
    // The rules other than Plain are worked out at each call, so their results follow the current
    // language, folder, time and skin.
    switch (ARow.FDefault.FRule) {
    case R::Translated:
        return TranslateText(QLatin1String(ARow.FDefault.FText));
    case R::DocumentsFolder:
        return GetMyDocumentsFolder();
    case R::Now:
        return delphi::Now();
    case R::SkinEditColour: {
        const BRXTsSkinManager *skin = FMain.SkinManager();
        // Without a skin or its colour profile the default is 0, which is black.
        return skin && skin->brxColorProfile() ? skin->brxColorProfile()->FColEditBG : 0;
    }
    case R::Plain:
        break;
    }
    // Text wins over the number as soon as the pointer is set, so a row with an empty text
    // defaults to an empty string and not to its number.
    if (ARow.FDefault.FText)
        return QString::fromUtf8(ARow.FDefault.FText);
    return ARow.FDefault.FNumber;
}

// The kind alone picks the stored type, and Write has to make the same choice, or a value would be
// written in one form and read in another.
QVariant brxTProfileEngine::Read(const brxTProfileKey &ARow) const
{
    const QVariant fallback = Default(ARow);
    switch (ARow.FKind) {
    case K::Text:
        return Profiles().GetKeyValStr(ARow.Key(), fallback.toString());
    case K::Bool:
        // Any number but 0 means true. A default given as text that is no number converts to 0 and
        // so means false.
        return Profiles().GetKeyValBool(ARow.Key(), fallback.toDouble() != 0);
    case K::Int:
    case K::Colour:
        // The detour over 64 bits keeps the bits of a colour above the int range: 0xFF000005 is
        // 4278190085 and becomes -16777211, the same 32 bits, so the system colour flag survives.
        return Profiles().GetKeyValInt(ARow.Key(), int(fallback.toLongLong()));
    case K::Real:
    case K::DateTime:
        return Profiles().GetKeyValDouble(ARow.Key(), fallback.toDouble());
    }
    return fallback;
}

// Decides by the row's apply rule alone, before anything is read. Whether a camera is connected is
// not asked here, because the camera lists are filled offline too.
bool brxTProfileEngine::ApplyTakes(const brxTProfileKey &ARow) const
{
    switch (ARow.FApply) {
    case W::Always:
    case W::FirstRunFolder:
        return true;
    case W::ISOPinning:
        return !FMain.Settings()->FUseLiveViewGL;
    case W::Browser:
        return BrowserExists();
    case W::Never:
        return false;
    // A rule not named above lands here and so depends on the adjust setting; a new rule that
    // should not needs its own case.
    default:
        return Adjusting(); // the camera lists and the live-view image size
    }
}

void brxTProfileEngine::Apply()
{
    if (!brxDBProfile())
        return;
    // Has to follow the null test, since its constructor already uses the profile.
    TPreloadScope preload;
    IndexControls();
    // A mark left from an earlier apply would make a click step hold back a toggled signal that
    // this apply has not raised.
    FToggled.clear();
    // Asked once, so that the rows of one apply agree on it even if a handler changes the
    // connection state.
    const bool connected = Connected();
    bool cameraListsDone = false;
    for (const brxTProfileKey &row : brxTProfileKey::All()) {
        if (!ApplyTakes(row))
            continue;
        // The first accepted row that is no camera list is taken as the end of those lists, so the
        // table has to put them first. The flag makes the step below run once at most.
        if (row.FAccess != A::CameraCombo && !cameraListsDone) {
            cameraListsDone = true;
            // Without a camera the storage lists show stored choices only: the card is
            // no exclusive target.
            if (Adjusting() && !connected && BRXGuiStateManager())
                BRXGuiStateManager()->RemoveAddRefreshState(gsSaveToCardExclusive, gsSaveToCardExclusiveNot);
        }
        ApplyRowOrDefault(row, connected);
    }
}

// Keeps one bad value from stopping the whole apply: the row gets a second chance with its
// default, and if that fails too, the walk goes on with the next row.
void brxTProfileEngine::ApplyRowOrDefault(const brxTProfileKey &ARow, bool AConnected)
{
    try {
        ApplyRow(ARow, AConnected);
        return;
    } catch (const std::exception &AError) {
        const QVariant fallback = Default(ARow);
        qWarning("Profile key %s held a value that cannot be applied (%s); its default %s takes its place",
                 ARow.FKey, AError.what(), qUtf8Printable(fallback.toString()));
        // The default replaces the bad value in the profile itself, so that the next apply does
        // not meet it again. It has to be written before the second attempt, because ApplyRow
        // takes its value from Read and not from here.
        Write(ARow, fallback);
    }
    try {
        ApplyRow(ARow, AConnected);
    } catch (const std::exception &AError) {
        qWarning("Profile key %s passed over: not even its default can be applied (%s)", ARow.FKey,
                 AError.what());
    }
}

// The order within a row is fixed: control, then handlers, then layer. Camera lists, image size
// and the folder have methods of their own because they may leave the stored value unused.
void brxTProfileEngine::ApplyRow(const brxTProfileKey &ARow, bool AConnected)
{
    switch (ARow.FAccess) {
    case A::CameraCombo:
        ApplyCameraCombo(ARow, AConnected);
        return;
    case A::LVImageSize:
        // This size is chosen by the connected body's features, so offline there is nothing to
        // set.
        if (AConnected)
            ApplyLVImageSize(ARow);
        return;
    case A::AskField:
        return; // the Ask list builder reads them
    default:
        break;
    }
    if (ARow.FApply == W::FirstRunFolder) {
        ApplyFolder(ARow);
        return;
    }
    const bool frameOnly = ARow.FAccess == A::FrameLayer;
    // Keys of the live-view frame alone are not even read while it is missing.
    if (frameOnly && !FrameExists())
        return;
    const QVariant value = Read(ARow);
    QObject *control = Control(ARow);
    bool handlers = ARow.FHandler != nullptr;
    // A row of the frame alone has no control to set and goes straight on to its handlers and
    // layer. If the control itself is missing, the handlers are dropped as well, since a click
    // step would have nothing to act on.
    if (!frameOnly && !SetControl(ARow, control, value)) {
        Skip(ARow, QStringLiteral("control \"%1\"").arg(QLatin1String(ARow.FControl)));
        // A panel without this one property still takes the steps that follow it.
        handlers = handlers && control;
    }
    // The handlers get the value as it was read, not what the control made of it after applying
    // its range or gradient.
    if (handlers)
        RunHandlers(ARow, QLatin1String(ARow.FHandler), control, value);
    // The frame's layer last: a colour bar reports the nearest colour of its gradient,
    // and the layer is to hold the stored one.
    if (ARow.FLayer && FrameExists())
        SetFrameLayer(ARow, value);
}

void brxTProfileEngine::ApplyCameraCombo(const brxTProfileKey &ARow, bool AConnected)
{
    auto *box = qobject_cast<QComboBox *>(Control(ARow));
    if (!box) {
        Skip(ARow, QStringLiteral("list \"%1\"").arg(QLatin1String(ARow.FControl)));
        return;
    }
    if (!AConnected) {
        // Without a camera the list holds the stored choice alone; nothing is sent.
        brxPrepEmptyComboBox(box, Read(ARow).toString());
        return;
    }
    // The mode has only to be offered, not selected: if cbFlashMode has no "Manual" or "Command"
    // entry, the matching list stays as it is and nothing is sent.
    if (ARow.FApply == W::FlashManualCombo || ARow.FApply == W::FlashCommandCombo) {
        const auto *mode = qobject_cast<QComboBox *>(Find(QStringLiteral("cbFlashMode")));
        const QString needed = ARow.FApply == W::FlashManualCombo ? QStringLiteral("Manual") : QStringLiteral("Command");
        if (!mode || mode->findText(needed, Qt::MatchExactly) < 0)
            return;
    }
    const int index = box->findText(Read(ARow).toString(), Qt::MatchExactly);
    // The list mirrors the camera and never invents a value: a stored choice the camera
    // lacks (the Default profile's "f/ 8" where the camera lists "8") leaves the list on
    // the camera's own value, and nothing is sent.
    if (index < 0)
        return;
    // Setting the index in code does not raise activated; the click step at the end does, as a
    // user's choice would.
    box->setCurrentIndex(index);
    // The image type goes to the camera only on a Nikon, whose quality is two lists.
    if (ARow.FApply == W::ImageTypeCombo && FMain.CamController->Manufacturer() != brxNikon)
        return;
    RunHandler(ARow, QStringLiteral("@click"), box, {});
}

void brxTProfileEngine::ApplyLVImageSize(const brxTProfileKey &ARow)
{
    const std::optional<brxTBody> body = ConvertStringToBody(FMain.cbCamera->currentText());
    // The camera list's text may name no body, and a known body may lack the feature; in both
    // cases the menu stays untouched.
    if (!body || !CamHasFeature(ConvertBodyToManufacturer(*body), *body, LVImageSizeFeature))
        return;
    const int size = Read(ARow).toInt();
    // Only 0 to 2 have a menu item, and the number indexes the array below, so any other stored
    // number has to stop here.
    if (size < 0 || size > 2)
        return;
    // The marks are set before the click, so that a listener already finds the other two sizes
    // unchecked.
    for (int i = 0; i < 3; ++i)
        if (QAction *item = FMain.MenuItem(QLatin1String(LVImageSizeItems[i])))
            item->setChecked(i == size);
    if (QAction *checked = FMain.MenuItem(QLatin1String(LVImageSizeItems[size])))
        RunHandler(ARow, QStringLiteral("@click"), checked, {});
}

void brxTProfileEngine::ApplyFolder(const brxTProfileKey &ARow)
{
    auto *edit = qobject_cast<QLineEdit *>(Control(ARow));
    if (!edit) {
        Skip(ARow, QStringLiteral("edit \"%1\"").arg(QLatin1String(ARow.FControl)));
        return;
    }
    TSettings &settings = *FMain.Settings();
    if (settings.FIsFirstRun) {
        // The first start files pictures in the user's picture folder.
        edit->setText(
            QDir(GetSpecialFolderPath(TSpecialFolder::Pictures, false)).filePath(QStringLiteral("Vantorix")));
        // Cleared after one use, so that the next apply takes the folder from the profile.
        settings.FIsFirstRun = false;
        return;
    }
    edit->setText(Read(ARow).toString());
    // A stored folder that is empty or only blanks gives way to the documents folder.
    if (edit->text().trimmed().isEmpty())
        edit->setText(GetMyDocumentsFolder());
}

// False means that the control is missing, is of a type the access does not fit, or refused the
// value; ApplyRow then logs the key. A list index that does not exist is no failure, it only
// clears the selection.
bool brxTProfileEngine::SetControl(const brxTProfileKey &ARow, QObject *AControl, const QVariant &AValue)
{
    // A field of the window itself, such as the HDR set's text: its handler builds what
    // the field stands for.
    if (ARow.FAccess == A::HostField)
        return FMain.setProperty(ARow.FControl, AValue);
    if (!AControl)
        return false;
    switch (ARow.FAccess) {
    case A::Checked:
        // A change raises the control's toggled signal, which many handlers follow; the
        // control's click (RunHandler) then does not raise it a second time.
        if (auto *item = qobject_cast<QAction *>(AControl)) {
            // Noted before setChecked, which raises toggled at once, and only for a real change:
            // going from unchecked to unchecked raises nothing, so a later click step still has
            // to.
            if (item->isChecked() != AValue.toBool())
                FToggled.insert(item);
            item->setChecked(AValue.toBool());
            return true;
        }
        if (auto *button = qobject_cast<QAbstractButton *>(AControl)) {
            if (button->isChecked() != AValue.toBool())
                FToggled.insert(button);
            button->setChecked(AValue.toBool());
            return true;
        }
        return false;
    case A::Text:
    case A::TrimmedText:
        if (auto *edit = qobject_cast<QLineEdit *>(AControl)) {
            edit->setText(AValue.toString());
            return true;
        }
        return false;
    case A::Number:
        if (auto *titled = qobject_cast<brxTTrackBar *>(AControl)) {
            titled->SetVal(float(AValue.toInt()));
            return true;
        }
        if (auto *slider = qobject_cast<QAbstractSlider *>(AControl)) {
            slider->setValue(AValue.toInt());
            return true;
        }
        if (auto *spin = qobject_cast<QSpinBox *>(AControl)) {
            // The spin box holds the value to its range: with a range of 1 to 10 a stored 25 shows
            // as 10, and the next save of this row writes 10.
            spin->setValue(AValue.toInt());
            return true;
        }
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(AControl)) {
            spin->setValue(AValue.toInt());
            return true;
        }
        return false;
    case A::ComboIndex:
    case A::CameraIndex:
        if (auto *box = qobject_cast<QComboBox *>(AControl)) {
            const int index = AValue.toInt();
            // An index outside the list selects nothing: 5 in a list of 3 becomes -1, and a save
            // then stores -1.
            box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
            return true;
        }
        return false;
    case A::Collapsed:
        if (auto *container = qobject_cast<brxTCollapsibleContainer *>(AControl)) {
            container->SetCollapsed(AValue.toBool());
            return true;
        }
        return false;
    case A::PanelProperty:
    case A::PanelColour: {
        auto *panel = qobject_cast<brxTGLLVDisplayProperties *>(AControl);
        if (!panel)
            return false;
        // The panel's colour bars take the 24-bit form and hand the display its own; a
        // system colour is resolved first, as the layers get it.
        const QVariant value =
            ARow.FAccess == A::PanelColour ? QVariant(int(brxTProfileColour::Resolve(AValue.toInt(), Palette())))
                                           : AValue;
        // When the panel answers false the control is still there, so ApplyRow logs the key and
        // runs its handlers all the same.
        return panel->SetValue(PanelPropertyName(ARow), value);
    }
    case A::ColourBar:
        if (auto *bar = qobject_cast<brxTColorTrackBar *>(AControl)) {
            bar->SetSelectedColor(AValue.toInt());
            return true;
        }
        return false;
    case A::DateTime:
        if (auto *edit = qobject_cast<QDateTimeEdit *>(AControl)) {
            // The real counts days from 30 December 1899 with the time as the fraction: 2.5 is
            // noon on 1 January 1900.
            edit->setDateTime(delphi::ToQDateTime(AValue.toDouble()));
            return true;
        }
        return false;
    case A::WebList:
        if (auto *list = qobject_cast<QListWidget *>(AControl)) {
            list->clear();
            // Empty parts are dropped, so "A,,B" gives two entries and an empty value an empty
            // list.
            for (const QString &caption : AValue.toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
                list->addItem(TranslateText(caption));
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The layer's name picks the setter. A layer the viewer does not have, or a name that matches
// nothing, is passed over in silence.
void brxTProfileEngine::SetFrameLayer(const brxTProfileKey &ARow, const QVariant &AValue)
{
    brxTImageViewer *viewer = FrameViewer();
    if (!viewer)
        return;
    const QString layer = QLatin1String(ARow.FLayer);
    if (layer == QLatin1String("Background")) {
        viewer->SetBackgroundColor(brxTProfileColour::ToLayer(AValue.toInt(), Palette()));
    } else if (layer == QLatin1String("OnionSkin")) {
        if (viewer->OnionSkinLayer())
            viewer->OnionSkinLayer()->SetRotation(AValue.toInt());
    } else if (layer == QLatin1String("Histogram")) {
        TsSpeedButton *button = TframeLiveView::Global()->Button(QStringLiteral("btnLVHistogram"));
        if (button)
            button->setChecked(AValue.toBool());
        // The layer follows the button and not the value, so without the button the histogram is
        // off even when the profile says on.
        if (viewer->HistLayer())
            viewer->HistLayer()->SetEnabled(button && button->isChecked());
    } else if (ARow.FKind == K::Text) {
        // Text under any other name means the motion detection's target points. The kind has to be
        // tested before ColourLayer, which knows "MotionDetect" too and would treat the points as
        // a colour.
        if (viewer->MotionDetectLayer())
            viewer->MotionDetectLayer()->SetTargetPoints(AValue.toString());
    } else if (BRXGR32ViewerOverlay *overlay = ColourLayer(*viewer, layer)) {
        overlay->SetColor(brxTProfileColour::ToLayer(AValue.toInt(), Palette()));
    }
}

void brxTProfileEngine::RunHandlers(const brxTProfileKey &ARow, const QString &AHandlers, QObject *AControl,
                                    const QVariant &AValue)
{
    // The steps run from left to right, so "@click+@copystand" finishes the click before the
    // rotation is updated. Each step starts from the row's own control and value.
    for (const QString &handler : AHandlers.split(QLatin1Char('+'), Qt::SkipEmptyParts))
        RunHandler(ARow, handler, AControl, AValue);
}

void brxTProfileEngine::RunHandler(const brxTProfileKey &ARow, const QString &AHandler, QObject *AControl,
                                   const QVariant &AValue)
{
    // "@click:btnX" splits into the step "@click" and the target "btnX". Without a colon the
    // target is empty and the step acts on the row's control.
    const QString target = AHandler.section(QLatin1Char(':'), 1);
    const QString step = AHandler.section(QLatin1Char(':'), 0, 0);
    QObject *control = target.isEmpty() ? AControl : Find(target);
    // Looking up the mark also removes it, so only the first click step after the setting holds
    // toggled back. It is removed even when "@clickIfChecked" finds the control unchecked.
    if (step == QLatin1String("@click") || step == QLatin1String("@clickIfChecked")) {
        // The control's own user signals, so that every listener follows as on a click:
        // toggled (unless setting it raised that already) and clicked or triggered.
        const bool raisedToggled = FToggled.remove(control);
        if (auto *item = qobject_cast<QAction *>(control)) {
            if (step == QLatin1String("@click") || item->isChecked()) {
                if (!raisedToggled && item->isCheckable())
                    Q_EMIT item->toggled(item->isChecked());
                Q_EMIT item->triggered(item->isChecked());
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            if (step == QLatin1String("@click") || button->isChecked()) {
                if (!raisedToggled && button->isCheckable())
                    Q_EMIT button->toggled(button->isChecked());
                Q_EMIT button->clicked(button->isChecked());
            }
        } else if (auto *box = qobject_cast<QComboBox *>(control)) {
            // A list has no checked state, so both click steps raise the signal, with -1 when
            // nothing is selected.
            Q_EMIT box->activated(box->currentIndex());
        } else {
            Skip(ARow, QStringLiteral("control \"%1\" to click").arg(target));
        }
    } else if (step == QLatin1String("@change")) {
        // Setting a value that is already there raises no signal in Qt, so it is raised here by
        // hand. After a real change the listeners hear it twice and must bear that.
        if (auto *slider = qobject_cast<QAbstractSlider *>(control))
            Q_EMIT slider->valueChanged(slider->value());
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            Q_EMIT edit->textChanged(edit->text());
        // A titled track bar raised its own selection when it was set.
    } else if (step == QLatin1String("@burstMaximum")) {
        FMain.ApplyBurstMaximum();
    } else if (step == QLatin1String("@exposureCycle")) {
        // The value comes from the program's settings, not from the profile row that triggers the
        // step.
        if (control)
            control->setProperty("ExposureCycleMS", FMain.Settings()->FGLExposureCycleMS);
    } else if (step == QLatin1String("@edgesBias")) {
        if (brxTImageViewer *viewer = FrameViewer(); viewer && viewer->EdgesLayer())
            viewer->EdgesLayer()->SetBias(EdgesBias);
    } else if (step == QLatin1String("@sessionSkip")) {
        if (brxTImageViewer *viewer = FrameViewer(); viewer && viewer->SessionLayer())
            viewer->SessionLayer()->SetSkip(true);
    } else if (step == QLatin1String("@bodyFeatures")) {
        FMain.ApplySelectedBody();
    } else if (step == QLatin1String("@copystand")) {
        if (BRXTGuiStateManager *states = BRXGuiStateManager())
            UpdateCopystandRotation(*states);
        // The scroll bar holds the result to its range: from position 340 the sum is -660, which
        // becomes the bar's minimum. Positions more than 1000 above the minimum would not reach
        // the top.
        if (auto *box = FMain.findChild<QScrollArea *>(QStringLiteral("scbxLiveView")))
            box->verticalScrollBar()->setValue(box->verticalScrollBar()->value() - LayersScrollUp);
    } else {
        // A handler of the layers tab, or one that takes nothing or the stored value as text.
        const QByteArray name = AHandler.toLatin1();
        const QMetaObject *meta = FMain.metaObject();
        // Tried in order: the layers tab's handlers, a method without arguments, then one that
        // takes a QString. The last two are found by name in Qt's meta-object, so they must be
        // slots, signals or invokables, and a renamed one shows up only as a skipped key at run
        // time. Looking up the signature first avoids Qt's own warning for an unknown method.
        const bool ran = FMain.RunLayersHandler(AHandler)
                         || (meta->indexOfMethod(name + "()") >= 0
                                 ? QMetaObject::invokeMethod(&FMain, name.constData())
                                 : meta->indexOfMethod(name + "(QString)") >= 0 &&
                                       QMetaObject::invokeMethod(&FMain, name.constData(),
                                                                 Q_ARG(QString, AValue.toString())));
        if (!ran)
            Skip(ARow, QStringLiteral("handler %1").arg(AHandler));
    }
}

// ---- save ----------------------------------------------------------------------------------

bool brxTProfileEngine::SaveTakes(const brxTProfileKey &ARow) const
{
    // A row that is refused keeps the value already in the profile: with the frame or browser
    // missing, or adjusting switched off, nothing is overwritten.
    switch (ARow.FSave) {
    case S::Always:
    case S::AskField:
        return true;
    case S::AdjustConnected:
        // The stricter of the two adjust rules: it also needs a connected camera, while the next
        // one goes by the setting alone.
        return Adjusting() && Connected();
    case S::Adjust:
        return Adjusting();
    case S::Frame:
        return FrameExists();
    case S::Browser:
        return BrowserExists();
    }
    return false;
}

void brxTProfileEngine::Save()
{
    if (!brxDBProfile())
        return;
    IndexControls();
    bool askSaved = false;
    for (const brxTProfileKey *row : SaveOrder()) {
        if (!SaveTakes(*row))
            continue;
        // The first Ask row writes the whole group and the others are passed over. Repeating
        // SaveAskFields for each row would reset and rewrite all nine numbers every time.
        if (row->FSave == S::AskField) {
            if (!askSaved)
                SaveAskFields();
            askSaved = true;
            continue;
        }
        SaveRow(*row);
    }
}

void brxTProfileEngine::SaveAskFields()
{
    // Every number first goes back to "not in use", so that a field no longer in the
    // templates leaves no caption or value behind; then the fields in use.
    for (int number = 1; number <= 9; ++number) {
        // Number 3, for example, goes back to the caption "@ASK3" and an empty value.
        Profiles().SetKeyValStr(QStringLiteral("ASK.%1.CAPTION").arg(number), QStringLiteral("@ASK%1").arg(number));
        Profiles().SetKeyValStr(QStringLiteral("ASK.%1.VALUE").arg(number), QString());
    }
    // Has to come after the loop, which would otherwise erase the captions and values of the
    // fields in use.
    FMain.SaveAskList();
}

void brxTProfileEngine::SaveRow(const brxTProfileKey &ARow)
{
    std::optional<QVariant> value;
    if (ARow.FAccess == A::LVImageSize) {
        // VGA stands when no item is checked; if several are, the last one counts.
        int size = 1;
        for (int i = 0; i < 3; ++i)
            if (QAction *item = FMain.MenuItem(QLatin1String(LVImageSizeItems[i])); item && item->isChecked())
                size = i;
        value = size;
    } else if (ARow.FLayer && FrameExists() && ARow.FAccess != A::ComboIndex) {
        // The counterpart of Apply writing the layer last: a stored colour comes back exactly,
        // even if the bar shows a neighbouring one. Rows with a list index stay with their
        // control, because FrameLayerValue has no answer for a layer such as the onion skin.
        value = FrameLayerValue(ARow);
    } else {
        value = ControlValue(ARow, Control(ARow));
    }
    // No value is not the same as an empty one: nothing is written and the profile keeps what it
    // had.
    if (!value) {
        Skip(ARow, QStringLiteral("control \"%1\"").arg(QLatin1String(ARow.FControl ? ARow.FControl : ARow.FLayer)));
        return;
    }
    Write(ARow, *value);
}

std::optional<QVariant> brxTProfileEngine::FrameLayerValue(const brxTProfileKey &ARow) const
{
    brxTImageViewer *viewer = FrameViewer();
    if (!viewer)
        return std::nullopt;
    const QString layer = QLatin1String(ARow.FLayer);
    if (layer == QLatin1String("Background"))
        return brxTProfileColour::FromLayer(viewer->BackgroundColor());
    if (layer == QLatin1String("Histogram")) {
        const TsSpeedButton *button = TframeLiveView::Global()->Button(QStringLiteral("btnLVHistogram"));
        // A missing button gives no value rather than false, so that the stored state is not
        // switched off by accident.
        return button ? std::optional<QVariant>(button->isChecked()) : std::nullopt;
    }
    if (ARow.FKind == K::Text)
        return viewer->MotionDetectLayer() ? std::optional<QVariant>(viewer->MotionDetectLayer()->TargetPoints())
                                           : std::nullopt;
    // Only layers known to ColourLayer have a colour to save; other names fall through to no
    // value.
    if (const BRXGR32ViewerOverlay *overlay = ColourLayer(*viewer, layer))
        return brxTProfileColour::FromLayer(overlay->Color());
    return std::nullopt;
}

// Reads back what SetControl sets, access by access. False, 0 and an empty text are values and get
// written; only the empty optional means that there was nothing to read.
std::optional<QVariant> brxTProfileEngine::ControlValue(const brxTProfileKey &ARow, QObject *AControl) const
{
    if (ARow.FAccess == A::HostField) {
        const QVariant field = FMain.property(ARow.FControl);
        return field.isValid() ? std::optional<QVariant>(field) : std::nullopt;
    }
    if (!AControl)
        return std::nullopt;
    switch (ARow.FAccess) {
    case A::CameraCombo:
        // Stored as text because ApplyCameraCombo looks for the exact text; an index would mean
        // something else on a camera with other entries.
        if (const auto *box = qobject_cast<const QComboBox *>(AControl))
            return box->currentText();
        break;
    case A::Checked:
        if (const auto *item = qobject_cast<const QAction *>(AControl))
            return item->isChecked();
        if (const auto *button = qobject_cast<const QAbstractButton *>(AControl))
            return button->isChecked();
        break;
    case A::Text:
        if (const auto *edit = qobject_cast<const QLineEdit *>(AControl))
            return edit->text();
        break;
    case A::TrimmedText:
        if (const auto *edit = qobject_cast<const QLineEdit *>(AControl))
            return edit->text().trimmed();
        break;
    case A::Number:
        // A titled bar's value is a real: the profile keeps its integer part.
        if (const auto *titled = qobject_cast<const brxTTrackBar *>(AControl))
            return int(std::trunc(titled->Val()));
        if (const auto *slider = qobject_cast<const QAbstractSlider *>(AControl))
            return slider->value();
        if (const auto *spin = qobject_cast<const QSpinBox *>(AControl))
            return spin->value();
        // Cut towards zero and not rounded: 2.9 is stored as 2 and -2.9 as -2.
        if (const auto *spin = qobject_cast<const QDoubleSpinBox *>(AControl))
            return int(std::trunc(spin->value()));
        break;
    case A::ComboIndex:
    case A::CameraIndex:
        if (const auto *box = qobject_cast<const QComboBox *>(AControl))
            return box->currentIndex();
        break;
    case A::Collapsed:
        if (const auto *container = qobject_cast<const brxTCollapsibleContainer *>(AControl))
            return container->Collapsed();
        break;
    case A::PanelProperty:
    case A::PanelColour: {
        const auto *panel = qobject_cast<const brxTGLLVDisplayProperties *>(AControl);
        const QVariant value = panel ? panel->Value(PanelPropertyName(ARow)) : QVariant();
        if (!value.isValid())
            break;
        // Drops the high byte and keeps the 24-bit form of the profile: 0xFF0000FF becomes
        // 0x0000FF, which is red there.
        if (ARow.FAccess == A::PanelColour)
            return int(value.toInt() & 0xFFFFFF);
        // The panel's single-precision reals are kept widened.
        if (ARow.FKind == K::Real)
            return double(value.toFloat());
        return value;
    }
    case A::ColourBar:
        if (const auto *bar = qobject_cast<const brxTColorTrackBar *>(AControl))
            return bar->SelectedColor();
        break;
    case A::DateTime:
        if (const auto *edit = qobject_cast<const QDateTimeEdit *>(AControl))
            return delphi::FromQDateTime(edit->dateTime());
        break;
    case A::WebList:
        if (const auto *list = qobject_cast<const QListWidget *>(AControl)) {
            // The comma separates the entries when the list is read again, so a caption must not
            // contain one. The captions are turned back into the source language before they are
            // joined.
            QStringList captions;
            for (int i = 0; i < list->count(); ++i)
                captions << TranslateBackText(list->item(i)->text());
            return captions.join(QLatin1Char(','));
        }
        break;
    default:
        break;
    }
    // Reached when the control is not of the type its access expects, when the panel has no such
    // property, and for an access that has no value to read here.
    return std::nullopt;
}

void brxTProfileEngine::Write(const brxTProfileKey &ARow, const QVariant &AValue) const
{
    // The same grouping as in Read: colours are kept as integers and date-times as reals. A new
    // kind has to be added in both places.
    switch (ARow.FKind) {
    case K::Text:
        Profiles().SetKeyValStr(ARow.Key(), AValue.toString());
        return;
    case K::Bool:
        Profiles().SetKeyValBool(ARow.Key(), AValue.toBool());
        return;
    case K::Int:
    case K::Colour:
        Profiles().SetKeyValInt(ARow.Key(), AValue.toInt());
        return;
    case K::Real:
    case K::DateTime:
        Profiles().SetKeyValDouble(ARow.Key(), AValue.toDouble());
        return;
    }
}

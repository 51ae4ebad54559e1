/*
 * Records what the action dispatcher does to a set of windows. The windows and the image view
 * append to one TActionCalls owned by TestActionHost, so the list of names keeps the call order
 * across windows. The host hands out plain pointers to what it owns; a test closes a window by
 * resetting its unique_ptr, after which the getter returns null. Full-screen viewers are absent
 * until OpenFullScreenViewer creates one.
 */
#pragma once

#include "platform/dataset/brxTDataSource.h"
#include "workflows/actions/brxTActionHost.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QTabWidget;
class TSettings;

// Small stand-ins for the windows the dispatcher acts on: every control the action table
// names, under its exact name, and every handler as a slot of its exact name that records
// its call. The names are written out here on their own, so a misspelling in the table
// shows as a refusal or a missing call.

// What the handlers of all windows were called with, in order.
struct TActionCalls
{
    QStringList FNames;
    QList<QObject *> FSenders; // the sender of each zoom call
    // One offset for each Pan call, in call order; the name "Pan" goes to FNames as well.
    QList<QPoint> FPans;
    // One entry for each SetMagnifierPower call, matching its name in FNames.
    QList<int> FPowers;
};

// Q_OBJECT and the slot section make the handlers callable by name through Qt's meta-object
// system. Each one just records its name, so a change seen in a check box, tab or field after an
// action was not made by the handler.
class TestMainForm : public QWidget
{
    Q_OBJECT

public:
    explicit TestMainForm(TActionCalls &ACalls);
    QTabWidget *pcTabs = nullptr;
    QWidget *tsBody = nullptr;
    // Guarded pointers, because tests delete these objects to imitate missing parts: the field
    // then reads as null and does not dangle.
    QPointer<QWidget> tsAsk;
    QPointer<brxTDataSource> dsStopMotion;

public Q_SLOTS:
    // __func__ yields the bare slot name, here "btnConnectClick", so the recorded text follows the
    // slot when it is renamed.
    void btnConnectClick() { Record(__func__); }
    void btnDisconnectClick() { Record(__func__); }
    void btnShootNoAFClick() { Record(__func__); }
    void cbSMSyncLVClick() { Record(__func__); }
    void mnuSMMarkBeginClick() { Record(__func__); }
    void mnuSMMarkClearClick() { Record(__func__); }
    void mnuSMMarkEndClick() { Record(__func__); }
    void btnSMReplayClick() { Record(__func__); }
    void btnAFOnlyClick() { Record(__func__); }
    void btnShootAFClick() { Record(__func__); }
    void mnuToolsCalibrateWBClick() { Record(__func__); }
    void actProfilesSaveExecute() { Record(__func__); }
    void btnHDRCaptureClick() { Record(__func__); }
    void btnHDRCancelClick() { Record(__func__); }
    void btnBurstCaptureClick() { Record(__func__); }
    void btnBatchActivateClick() { Record(__func__); }
    void btnBatchClearClick() { Record(__func__); }
    void btnBatchSourceClick() { Record(__func__); }
    void btnTLCaptureClick() { Record(__func__); }
    void btnTLCancelClick() { Record(__func__); }
    void btnLECaptureClick() { Record(__func__); }
    void btnLECaptureDarkClick() { Record(__func__); }
    void btnLECancelDarkClick() { Record(__func__); }
    void btnLECaptureLightClick() { Record(__func__); }
    void btnLECancelLightClick() { Record(__func__); }
    void btnFSPreviewClick() { Record(__func__); }
    void btnFSCaptureClick() { Record(__func__); }
    void btnFSCancelClick() { Record(__func__); }
    void btnFSFocusFard10Click() { Record(__func__); }
    void btnFSFocusFarX1Click() { Record(__func__); }
    void btnFSFocusFarX10Click() { Record(__func__); }
    void btnFSFocusNeard10Click() { Record(__func__); }
    void btnFSFocusNearX1Click() { Record(__func__); }
    void btnFSFocusNearX10Click() { Record(__func__); }
    void btnFSStackShotZeroClick() { Record(__func__); }
    void btnFSStackShotReturnClick() { Record(__func__); }
    void btnFSStackShoStopClick() { Record(__func__); }
    void btnLiveViewClick() { Record(__func__); }
    void btnBrowserClick() { Record(__func__); }
    void mnuToolsMagnifierClick() { Record(__func__); }
    // This viewer handler and those below it, like btnBrowserClick, have no control of their name
    // in the window, so there is no enabled state to hold them back.
    void mnuHDRPreviewViewerClick() { Record(__func__); }
    void mnuBurstPreviewViewerClick() { Record(__func__); }
    void mnuBatchPreviewViewerClick() { Record(__func__); }
    void mnuTLPreviewViewerClick() { Record(__func__); }
    void mnuSMShowViewerClick() { Record(__func__); }
    void mnuFSShowViewerClick() { Record(__func__); }

private:
    void Record(const char *AHandler) { FCalls.FNames << QString::fromLatin1(AHandler); }
    // Refers to the host's record, which must outlive the window.
    TActionCalls &FCalls;
};

class TestLiveViewFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TestLiveViewFrame(TActionCalls &ACalls);

public Q_SLOTS:
    void btnCloseLVClick() { Record(__func__); }
    void btnContrastAFClick() { Record(__func__); }
    void btnLVFocusNearCoarseClick() { Record(__func__); }
    void btnLVFocusNearFineClick() { Record(__func__); }
    void btnLVFocusFarFineClick() { Record(__func__); }
    void btnLVFocusFarCoarseClick() { Record(__func__); }
    void btnShootClick() { Record(__func__); }
    void btnHideAllClick() { Record(__func__); }
    void btnDOFPreviewClick() { Record(__func__); }
    void btnRecordClick() { Record(__func__); }
    void btnLVHistogramClick() { Record(__func__); }
    // One slot serves the four zoom buttons, so the recorded name is the same for each and the
    // sender is what tells them apart. Senders are kept as raw pointers, valid while the frame
    // lives.
    void btnZoom0Click(QObject *ASender)
    {
        Record(__func__);
        FCalls.FSenders << ASender;
    }
    void Pan(int ADx, int ADy)
    {
        Record(__func__);
        FCalls.FPans << QPoint(ADx, ADy);
    }

private:
    void Record(const char *AHandler) { FCalls.FNames << QString::fromLatin1(AHandler); }
    TActionCalls &FCalls;
};

// The browser's image view with its magnifier.
class TestImageView : public QWidget
{
    Q_OBJECT

public:
    TestImageView(TActionCalls &ACalls, QWidget *AParent);
    // The state a toggle has to read and invert; hidden at first.
    bool FShown = false;

public Q_SLOTS:
    // Declared among the slots so that it can be called by name like the setters. It records
    // nothing, so reading the state leaves no trace in the call list.
    bool MagnifierShow() const { return FShown; }
    void SetMagnifierShow(bool AShow)
    {
        FShown = AShow;
        FCalls.FNames << QStringLiteral("SetMagnifierShow");
    }
    // Leaves FShown alone: choosing a power does not show the magnifier.
    void SetMagnifierPower(int APower)
    {
        FCalls.FNames << QStringLiteral("SetMagnifierPower");
        FCalls.FPowers << APower;
    }

private:
    TActionCalls &FCalls;
};

class TestImageBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit TestImageBrowser(TActionCalls &ACalls);
    // Guarded because a test deletes the view while the browser stays open.
    QPointer<TestImageView> brxDBImage;
    QPointer<brxTDataSource> dsImages;

public Q_SLOTS:
    void mnuImageFullscreenClick() { Record(__func__); }
    void mnuThumbsHighQualityClick() { Record(__func__); }
    void mnuThumbsFlagClick() { Record(__func__); }
    void mnuExportClick() { Record(__func__); }

private:
    void Record(const char *AHandler) { FCalls.FNames << QString::fromLatin1(AHandler); }
    TActionCalls &FCalls;
};

class TestFullScreenViewer : public QWidget
{
    Q_OBJECT

public:
    explicit TestFullScreenViewer(TActionCalls &ACalls) : FCalls(ACalls) {}

public Q_SLOTS:
    // Written out with a prefix, which __func__ would not give, so that a viewer's close stands
    // out from the handlers of the other windows.
    void btnCloseClick() { FCalls.FNames << QStringLiteral("viewer.btnCloseClick"); }

private:
    TActionCalls &FCalls;
};

// The host: windows that exist until a test closes them, and the main window's fields.
class TestActionHost : public brxTActionHost
{
public:
    TestActionHost();
    ~TestActionHost() override;

    // The getters lend their pointers; ownership stays with the unique_ptr fields below.
    QWidget *MainForm() const override { return FMain.get(); }
    QWidget *LiveViewFrame() const override { return FFrame.get(); }
    QWidget *ImageBrowser() const override { return FBrowser.get(); }
    QWidget *FullScreenViewer() const override { return FViewer.get(); }
    TSettings *Settings() const override { return FSettings.get(); }
    bool LiveViewEnabled() const override { return FLiveViewEnabled; }
    int IB_LV_ONTOP() const override { return FIB_LV_ONTOP; }
    void SetIB_LV_ONTOP(int AValue) override { FIB_LV_ONTOP = AValue; }
    QWidget *AskCycleOtherTab() const override { return FAskCycleOtherTab; }
    void SetAskCycleOtherTab(QWidget *ATab) override { FAskCycleOtherTab = ATab; }

    // The control of that name of a window, or null.
    static QObject *Control(QWidget *AWindow, const char *AName);
    // The viewer as it should be, or one that lacks its close handler.
    void OpenFullScreenViewer(bool AWithHandler = true)
    {
        // A plain QWidget has no btnCloseClick slot, which gives the case of an open viewer that
        // cannot be closed by name. Assigning destroys a viewer opened earlier.
        FViewer = AWithHandler ? std::make_unique<TestFullScreenViewer>(FCalls) : std::make_unique<QWidget>();
    }

    // Declared before the windows, which hold references to it: members are built in this order
    // and destroyed in reverse, so the record exists for the windows' whole life.
    TActionCalls FCalls;
    std::unique_ptr<TestMainForm> FMain;
    std::unique_ptr<TestLiveViewFrame> FFrame;
    std::unique_ptr<TestImageBrowser> FBrowser;
    std::unique_ptr<QWidget> FViewer;
    std::unique_ptr<TSettings> FSettings;
    bool FLiveViewEnabled = false;
    // 1 stands for live view in front and 2 for the browser.
    int FIB_LV_ONTOP = 1;
    // Becomes null by itself when the remembered tab is deleted with its window.
    QPointer<QWidget> FAskCycleOtherTab;
};

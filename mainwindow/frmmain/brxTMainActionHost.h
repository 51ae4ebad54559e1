#pragma once

#include "workflows/actions/brxTActionHost.h"

#include <QPointer>

class TfrmMain;

// The main window as the action dispatcher sees it: the window itself, the live-view
// frame while it exists, the settings and the window's live-view and placement flags.
// The image browser and the full-screen viewer are not hosted by the window yet.
class brxTMainActionHost : public brxTActionHost
{
public:
    explicit brxTMainActionHost(TfrmMain &AMain) : FMain(AMain) {}

    QWidget *MainForm() const override;
    QWidget *LiveViewFrame() const override;
    QWidget *ImageBrowser() const override { return nullptr; }
    QWidget *FullScreenViewer() const override { return nullptr; }
    TSettings *Settings() const override;
    bool LiveViewEnabled() const override;
    int IB_LV_ONTOP() const override;
    void SetIB_LV_ONTOP(int AValue) override;
    QWidget *AskCycleOtherTab() const override { return FAskCycleOtherTab; }
    void SetAskCycleOtherTab(QWidget *ATab) override { FAskCycleOtherTab = ATab; }

private:
    TfrmMain &FMain;
    QPointer<QWidget> FAskCycleOtherTab;
};

#pragma once

#include "workflows/actions/brxTActionHost.h"

#include <QPushButton>
#include <QWidget>

#include <functional>

// The part of the main window the action dispatcher reaches for the timed sequences: the
// tabs' Capture buttons under their names and their click handlers as slots, each calling
// what the test wires to it, as the workflow tabs will call the sequence builders.
class SequenceTabsForm : public QWidget
{
    Q_OBJECT

public:
    SequenceTabsForm()
    {
        for (const char *name : {"btnFSCapture", "btnHDRCapture", "btnTLCapture"})
            (new QPushButton(this))->setObjectName(QLatin1String(name));
    }

    std::function<void()> FFocusStack;
    std::function<void()> FHDR;
    std::function<void()> FTimeLapse;

public Q_SLOTS:
    void btnFSCaptureClick() { FFocusStack(); }
    void btnHDRCaptureClick() { FHDR(); }
    void btnTLCaptureClick() { FTimeLapse(); }
};

class SequenceActionHost : public brxTActionHost
{
public:
    explicit SequenceActionHost(QWidget &AMain) : FMain(AMain) {}
    QWidget *MainForm() const override { return &FMain; }
    QWidget *LiveViewFrame() const override { return nullptr; }
    QWidget *ImageBrowser() const override { return nullptr; }
    QWidget *FullScreenViewer() const override { return nullptr; }
    TSettings *Settings() const override { return nullptr; }
    bool LiveViewEnabled() const override { return false; }
    int IB_LV_ONTOP() const override { return 1; }
    void SetIB_LV_ONTOP(int) override {}
    QWidget *AskCycleOtherTab() const override { return nullptr; }
    void SetAskCycleOtherTab(QWidget *) override {}

private:
    QWidget &FMain;
};

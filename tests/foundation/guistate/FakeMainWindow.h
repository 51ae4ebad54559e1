#pragma once

#include "foundation/guistate/brxTGuiStateEnvironment.h"

#include <QString>
#include <QWidget>

#include <memory>

class BRXTGuiStateManager;
class QAbstractButton;
class QComboBox;

// A stand-in for the main window and the live-view frame: every control that the rule
// table and the hand-written rules name, built as the kind of Qt object the real windows
// use (tab pages in a tab widget, menu items as actions, boxes as combo boxes).
class FakeMainWindow
{
public:
    FakeMainWindow();
    ~FakeMainWindow();

    // Registers both windows with the manager's registry and sets the environment.
    void Attach(BRXTGuiStateManager &AManager);

    QObject *Control(const QString &AName) const;
    QObject *LiveViewControl(const QString &AName) const;
    QComboBox *Combo(const QString &AName) const;
    QAbstractButton *Button(const QString &AName) const;
    QWidget *MainWindow() const { return FMain.get(); }
    QWidget *LiveViewFrame() const { return FLiveView.get(); }
    void DestroyLiveViewFrame() { FLiveView.reset(); }

    // The settings and camera controller the hand-written rules read.
    struct Environment : brxTGuiStateEnvironment
    {
        bool HasSettings() const override { return FHasSettings; }
        QString ProgramFolder() const override { return FProgramFolder; }
        bool FSUseStackshot() const override { return FUseStackshot; }
        bool UseLiveViewGL() const override { return FUseLiveViewGL; }
        bool LiveViewEnabled() const override { return FLiveViewEnabled; }
        int Manufacturer() const override { return FManufacturer; }
        void gbLVImageRotationOverrideSelect() override { ++FRotationSelects; }

        bool FHasSettings = true;
        QString FProgramFolder;
        bool FUseStackshot = false;
        bool FUseLiveViewGL = false;
        bool FLiveViewEnabled = false;
        int FManufacturer = 0;
        int FRotationSelects = 0;
    } FEnvironment;

private:
    std::unique_ptr<QWidget> FMain;
    std::unique_ptr<QWidget> FLiveView;
};

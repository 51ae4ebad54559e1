#pragma once

#include "foundation/forms/brxTForm.h"

#include <QPointer>

class QSizeGrip;
class TSettings;
class brxTBitmapView;
class brxTGLLVDisplay;

// "Live View Monitor": a free-standing window repeating the live view, for a second screen
// facing the subject. The live-view frame writes every frame into one of its two views
// (the GPU display with the GPU live view, a plain picture view otherwise) and shows it
// while the user wants it (setting frmMonitorVisible). A close by the user ends that wish;
// a hide by the program (live view off) keeps it, so the window returns with the next
// frame. Its placement is restored at each showing and stored at each user close.
//
// There is one monitor in the program, reached through Global() while it exists.
class TfrmLiveViewMonitor : public brxTForm
{
    Q_OBJECT

public:
    static constexpr const char *Caption = "Live View Monitor";

    // AMainForm: the window it docks to (and is owned by); ASettings is not owned.
    TfrmLiveViewMonitor(TSettings &ASettings, QWidget *AMainForm = nullptr);
    ~TfrmLiveViewMonitor() override;

    static TfrmLiveViewMonitor *Global();

    // The GPU display, made when first asked for: an OpenGL view exists only where the
    // GPU live view is in use.
    brxTGLLVDisplay *ivGLMonitor();
    bool HasGLMonitor() const { return FGLMonitor != nullptr; }
    brxTBitmapView *ivMonitor() const { return FMonitor; }
    bool ShouldClose() const { return FShouldClose; }

protected:
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void FormShow();

    TSettings &FSettings;
    brxTBitmapView *FMonitor = nullptr;
    QPointer<brxTGLLVDisplay> FGLMonitor;
    QSizeGrip *FSizeGrip = nullptr;
    bool FShouldClose = false;
};

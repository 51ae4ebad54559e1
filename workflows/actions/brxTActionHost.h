#pragma once

#include "workflows/actions/brxTActionRow.h"

class QWidget;
class TSettings;

// What the action dispatcher needs of the program's windows. The main window implements
// it; the dispatcher never includes the windows themselves.
//
// The dispatcher finds a window's controls by their object names below the window and its
// handlers as the window's slots or invokable methods of the documented names
// ("btnShootNoAFClick()", "btnZoom0Click(QObject*)", "Pan(int,int)"; brxTActionTargets
// lists every one a row names), so a window built later serves its actions as soon as it
// exists and carries them. The browser's image view is its child "brxDBImage"
// with the slots "SetMagnifierShow(bool)", "SetMagnifierPower(int)" and "MagnifierShow()"
// (returning bool); the data sources are brxTDataSource children ("dsImages",
// "dsStopMotion").
class brxTActionHost
{
public:
    virtual ~brxTActionHost() = default;

    // The windows; null while one does not exist.
    virtual QWidget *MainForm() const = 0;
    virtual QWidget *LiveViewFrame() const = 0;
    virtual QWidget *ImageBrowser() const = 0;
    virtual QWidget *FullScreenViewer() const = 0;
    // The window an action row acts on; null while it does not exist.
    QWidget *Window(brxTActionWindow AWindow) const
    {
        switch (AWindow) {
        case brxTActionWindow::Main:
            return MainForm();
        case brxTActionWindow::LiveView:
            return LiveViewFrame();
        case brxTActionWindow::Browser:
            return ImageBrowser();
        }
        return nullptr;
    }

    // The settings object; null while there is none.
    virtual TSettings *Settings() const = 0;
    // The camera controller's live-view flag.
    virtual bool LiveViewEnabled() const = 0;

    // Which of live view (1) and image browser (2) is in front.
    virtual int IB_LV_ONTOP() const = 0;
    virtual void SetIB_LV_ONTOP(int AValue) = 0;
    // The tab the Ask tab was swapped with.
    virtual QWidget *AskCycleOtherTab() const = 0;
    virtual void SetAskCycleOtherTab(QWidget *ATab) = 0;
};

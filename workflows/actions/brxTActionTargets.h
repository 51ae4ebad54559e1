#pragma once

#include "workflows/actions/brxTActionRow.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

class QObject;
class brxTActionHost;

// What the rows of the action table name on the program's windows: the controls (by
// object name) and the handlers (by method signature) the dispatcher looks up when it runs
// a row. The dispatcher resolves its steps with the names and signatures kept here, so
// checking a window against this list tells exactly which of its actions would be refused
// for a missing control or handler.
struct brxTActionTarget
{
    enum TKind : std::uint8_t
    {
        Control, // a control of FWindow named FName
        Handler, // the slot or invokable FName(FParameters) of FWindow, or of its control FOwner
    };

    TKind FKind = Control;
    brxTActionWindow FWindow = brxTActionWindow::Main;
    const char *FName = nullptr;
    const char *FParameters = "";
    const char *FOwner = nullptr;

    // "btnZoom0Click(QObject*)", "brxDBImage.SetMagnifierPower(int)", "btnCloseLV".
    QString Text() const;
};

// The names and signatures the dispatcher asks for.
namespace brxActionNames {
// One handler serves the four zoom buttons and tells them apart by its sender.
inline constexpr const char *SenderParameters = "QObject*";
inline constexpr const char *Pan = "Pan";
inline constexpr const char *PanParameters = "int,int";
// "LV - Toggle".
inline constexpr const char *CloseLiveViewButton = "btnCloseLV";
inline constexpr const char *CloseLiveView = "btnCloseLVClick";
inline constexpr const char *LiveViewButton = "btnLiveView";
inline constexpr const char *LiveView = "btnLiveViewClick";
// "Toggle IB/LV".
inline constexpr const char *Browser = "btnBrowserClick";
// The full-screen viewer's close and the browser's full-screen item.
inline constexpr const char *CloseFullScreen = "btnCloseClick";
inline constexpr const char *ImageFullscreen = "mnuImageFullscreenClick";
// The browser's image view and its magnifier.
inline constexpr const char *ImageView = "brxDBImage";
inline constexpr const char *MagnifierShow = "MagnifierShow";
inline constexpr const char *SetMagnifierShow = "SetMagnifierShow";
inline constexpr const char *SetMagnifierShowParameters = "bool";
inline constexpr const char *SetMagnifierPower = "SetMagnifierPower";
inline constexpr const char *SetMagnifierPowerParameters = "int";
// "Cycles Ask Tab with Current Tab".
inline constexpr const char *Tabs = "pcTabs";
inline constexpr const char *AskTab = "tsAsk";
} // namespace brxActionNames

// The workflows whose thumbnail viewer "Workflow - Toggle Fullscreen" opens, in the order
// they are tested, with the main window's handler that opens each.
struct brxTWorkflowViewer
{
    int FState;
    const char *FHandler;
};
std::span<const brxTWorkflowViewer> brxWorkflowViewers();

class brxTActionTargets
{
public:
    // Every control and handler a row names, requirements first, in table order.
    static std::vector<brxTActionTarget> Of(const brxTActionRow &ARow);

    // Whether the target exists on the host's window (false while the window does not).
    static bool Exists(const brxTActionHost &AHost, const brxTActionTarget &ATarget);

    // The targets on the host's window AWindow that some row names and the window lacks,
    // as "<id> <caption>: <target>"; empty when the window serves every row.
    static QStringList Missing(const brxTActionHost &AHost, brxTActionWindow AWindow);
};

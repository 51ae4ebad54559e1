/*
 * Turns a row of the action table into the controls and handlers it needs, and checks those needs
 * against the live windows. Of walks a row's requirements and then its steps, and AddRequirement
 * and AddStep append the matching targets. Exists resolves one target through brxTNamedTargets,
 * and Missing runs both over the whole table to report as text what one window lacks. Nothing is
 * cached: each call builds its list afresh and looks at the windows as they are at that moment.
 */
#include "workflows/actions/brxTActionTargets.h"

#include "foundation/guistate/brxGuiStates.h"
#include "workflows/actions/brxActionCatalogue.h"
#include "workflows/actions/brxTActionHost.h"
#include "workflows/actions/brxTNamedTargets.h"

#include <QWidget>

namespace {

using W = brxTActionWindow;
using T = brxTActionTarget;
namespace N = brxActionNames;

constexpr brxTWorkflowViewer WorkflowViewers[] = {
    {gsWorkflowHDR, "mnuHDRPreviewViewerClick"},
    {gsWorkflowBurst, "mnuBurstPreviewViewerClick"},
    {gsWorkflowBatch, "mnuBatchPreviewViewerClick"},
    {gsWorkflowTimelapse, "mnuTLPreviewViewerClick"},
    {gsWorkflowStopMotion, "mnuSMShowViewerClick"},
    {gsWorkflowFocusStacking, "mnuFSShowViewerClick"},
};

T Control(W AWindow, const char *AName)
{
    return {.FKind = T::Control, .FWindow = AWindow, .FName = AName};
}

T Handler(W AWindow, const char *AName, const char *AParameters = "", const char *AOwner = nullptr)
{
    return {.FKind = T::Handler, .FWindow = AWindow, .FName = AName, .FParameters = AParameters, .FOwner = AOwner};
}

// Only a requirement that reads a control yields a target. State and Exists requirements add
// nothing here, so Missing never reports them.
void AddRequirement(const brxTActionRequirement &ARequirement, std::vector<T> &ATargets)
{
    switch (ARequirement.FKind) {
    case brxTActionRequirement::Enabled:
    case brxTActionRequirement::Checked:
        ATargets.push_back(Control(ARequirement.FWindow, ARequirement.FControl));
        break;
    case brxTActionRequirement::None:
    case brxTActionRequirement::State:
    case brxTActionRequirement::Exists:
        break;
    }
}

void AddStep(const brxTActionStep &AStep, std::vector<T> &ATargets)
{
    switch (AStep.FKind) {
    case brxTActionStep::Handler:
        // The parameters default to an empty string, so the lookup is for a method without
        // arguments: a step named Pan would be sought as "Pan()".
        ATargets.push_back(Handler(AStep.FWindow, AStep.FName));
        break;
    case brxTActionStep::SenderHandler:
        // Two things can be missing independently: the control that stands for the sender, and the
        // handler that takes it as QObject*.
        ATargets.push_back(Control(AStep.FWindow, AStep.FControl));
        ATargets.push_back(Handler(AStep.FWindow, AStep.FName, N::SenderParameters));
        break;
    case brxTActionStep::Pan:
        ATargets.push_back(Handler(AStep.FWindow, N::Pan, N::PanParameters));
        break;
    case brxTActionStep::MoveDataSet:
    case brxTActionStep::SetChecked:
        // For these two kinds FName holds the name of a control, not of a method.
        ATargets.push_back(Control(AStep.FWindow, AStep.FName));
        break;
    case brxTActionStep::ToggleMagnifier:
        // The methods belong to the image view, so they carry it as owner. The view is also listed
        // by itself: if it is absent, Missing gives three lines for this step, one for the control
        // and one for each method.
        ATargets.push_back(Control(W::Browser, N::ImageView));
        ATargets.push_back(Handler(W::Browser, N::MagnifierShow, "", N::ImageView));
        ATargets.push_back(Handler(W::Browser, N::SetMagnifierShow, N::SetMagnifierShowParameters, N::ImageView));
        break;
    case brxTActionStep::SetMagnifierPower:
        ATargets.push_back(Control(W::Browser, N::ImageView));
        ATargets.push_back(Handler(W::Browser, N::SetMagnifierPower, N::SetMagnifierPowerParameters, N::ImageView));
        break;
    case brxTActionStep::ToggleLiveView:
        // This step spans two windows. Missing filters by window, so a check of one reports only
        // its own half.
        ATargets.push_back(Control(W::LiveView, N::CloseLiveViewButton));
        ATargets.push_back(Handler(W::LiveView, N::CloseLiveView));
        ATargets.push_back(Control(W::Main, N::LiveViewButton));
        ATargets.push_back(Handler(W::Main, N::LiveView));
        break;
    case brxTActionStep::ToggleBrowserLiveView:
        ATargets.push_back(Handler(W::Main, N::LiveView));
        ATargets.push_back(Handler(W::Main, N::Browser));
        break;
    case brxTActionStep::ToggleFullScreen:
        // The full-screen viewer is a window of its own, open only now and then.
        ATargets.push_back(Handler(W::Browser, N::ImageFullscreen));
        break;
    case brxTActionStep::ToggleWorkflowFullScreen:
        // Which viewer opens depends on the workflow state at run time, so all the handlers count
        // as needed.
        for (const brxTWorkflowViewer &viewer : WorkflowViewers)
            ATargets.push_back(Handler(W::Main, viewer.FHandler));
        break;
    case brxTActionStep::CycleAskTab:
        ATargets.push_back(Control(W::Main, N::Tabs));
        ATargets.push_back(Control(W::Main, N::AskTab));
        break;
    case brxTActionStep::None:
    case brxTActionStep::ToggleMonitor:
        break;
    }
}

} // namespace

QString brxTActionTarget::Text() const
{
    // A control is shown by its bare name; the parentheses mark a handler, even one without
    // parameters.
    if (FKind == Control)
        return QString::fromLatin1(FName);
    QString text = FOwner ? QString::fromLatin1(FOwner) + u'.' : QString();
    return text + QString::fromLatin1(FName) + u'(' + QString::fromLatin1(FParameters) + u')';
}

std::span<const brxTWorkflowViewer> brxWorkflowViewers()
{
    return WorkflowViewers;
}

std::vector<brxTActionTarget> brxTActionTargets::Of(const brxTActionRow &ARow)
{
    std::vector<T> targets;
    for (const brxTActionRequirement &requirement : ARow.FRequires)
        AddRequirement(requirement, targets);
    for (const brxTActionStep &step : ARow.FSteps)
        AddStep(step, targets);
    return targets;
}

bool brxTActionTargets::Exists(const brxTActionHost &AHost, const brxTActionTarget &ATarget)
{
    const QObject *window = AHost.Window(ATarget.FWindow);
    if (!window)
        return false;
    if (ATarget.FKind == T::Control)
        return brxTNamedTargets::Control(window, ATarget.FName) != nullptr;
    // An owner that is not found comes back null, and Handler answers null with an invalid method,
    // so no separate check is needed.
    const QObject *owner = ATarget.FOwner ? brxTNamedTargets::Control(window, ATarget.FOwner) : window;
    return brxTNamedTargets::Handler(owner, ATarget.FName, ATarget.FParameters).isValid();
}

QStringList brxTActionTargets::Missing(const brxTActionHost &AHost, brxTActionWindow AWindow)
{
    QStringList missing;
    for (const brxTActionRow &row : brxActionRows()) {
        for (const T &target : Of(row)) {
            // A target that several rows name is listed once for each of them. The caption and the
            // target go into one arg call, so a "%3" inside a caption is not taken for a
            // placeholder.
            if (target.FWindow == AWindow && !Exists(AHost, target))
                missing << QStringLiteral("%1 %2: %3")
                               .arg(row.FId)
                               .arg(QString::fromLatin1(row.FCaption), target.Text());
        }
    }
    return missing;
}

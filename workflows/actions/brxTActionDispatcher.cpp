/*
 * Turns an action id into calls on the host's windows, in two passes over the action's catalogue
 * row. The first pass tests the requirements and then turns the steps into closures through
 * Resolve, which picks a builder by step kind. The second pass runs those closures in row order.
 * Builders that return nothing when a target is missing can still stop the action, while the three
 * toggles wrapped directly in Resolve choose their target as they run. What must survive between
 * actions, such as the view in front or the tab to return to, is kept by the host.
 */
#include "workflows/actions/brxTActionDispatcher.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/settings/TSettings.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "workflows/actions/brxActionCatalogue.h"
#include "workflows/actions/brxTActionHost.h"
#include "workflows/actions/brxTActionTargets.h"
#include "workflows/actions/brxTNamedTargets.h"

#include <QPointer>
#include <QTabWidget>
#include <QWidget>

#include <vector>

namespace {

namespace N = brxActionNames;

// Which of the two views is in front (the host's record).
constexpr int LiveViewInFront = 1;
constexpr int BrowserInFront = 2;

// Without a state manager no state counts as active, so a State requirement refuses the action.
bool InState(int AState)
{
    const BRXTGuiStateManager *manager = BRXGuiStateManager();
    return manager && manager->InState(AState);
}

} // namespace

// Only a reference is kept, so the host must outlive the dispatcher. The closures that capture
// this are run and destroyed inside ExecuteActionId.
brxTActionDispatcher::brxTActionDispatcher(brxTActionHost &AHost) : FHost(AHost) {}

bool brxTActionDispatcher::ExecuteActionId(int AId)
{
    const brxTActionRow *row = brxActionRow(AId);
    if (!row || row->FResult == brxTActionResult::Never)
        return false;
    // The array has a fixed size, so a row with fewer requirements leaves None entries, which are
    // passed over.
    for (const brxTActionRequirement &requirement : row->FRequires) {
        if (requirement.FKind != brxTActionRequirement::None && !Holds(requirement))
            return false;
    }
    // Everything a step needs is found before any step runs, so a refusal changes nothing.
    std::vector<TRun> runs;
    for (const brxTActionStep &step : row->FSteps) {
        if (step.FKind == brxTActionStep::None)
            continue;
        // A step that can't be resolved refuses the whole action only when the row answers Ran.
        // With RequirementsHeld it is dropped, the remaining steps still run and the answer is
        // true: of three steps with the second missing, the first and third run.
        std::optional<TRun> run = Resolve(step);
        if (run)
            runs.push_back(std::move(*run));
        else if (row->FResult == brxTActionResult::Ran)
            return false;
    }
    // The closures report nothing back, so the answer stays true even if a target disappears
    // before its step is reached.
    for (const TRun &run : runs)
        run();
    return true;
}

QWidget *brxTActionDispatcher::Window(brxTActionWindow AWindow) const
{
    return FHost.Window(AWindow);
}

bool brxTActionDispatcher::Holds(const brxTActionRequirement &ARequirement) const
{
    switch (ARequirement.FKind) {
    case brxTActionRequirement::None:
        return true;
    case brxTActionRequirement::State:
        return InState(ARequirement.FState);
    case brxTActionRequirement::Enabled:
        return brxTNamedTargets::IsEnabled(
            brxTNamedTargets::Control(Window(ARequirement.FWindow), ARequirement.FControl));
    case brxTActionRequirement::Checked:
        return brxTNamedTargets::IsChecked(
            brxTNamedTargets::Control(Window(ARequirement.FWindow), ARequirement.FControl));
    case brxTActionRequirement::Exists:
        return Window(ARequirement.FWindow) != nullptr;
    }
    // There is no default case, so a compiler can warn about a kind left out of the switch. A
    // value outside the enum ends here and refuses.
    return false;
}

std::optional<brxTActionDispatcher::TRun> brxTActionDispatcher::Resolve(const brxTActionStep &AStep) const
{
    switch (AStep.FKind) {
    case brxTActionStep::None:
        return TRun([] {});
    case brxTActionStep::Handler:
        return Handler(Window(AStep.FWindow), AStep.FName);
    case brxTActionStep::SenderHandler:
        return SenderHandler(AStep);
    case brxTActionStep::Pan:
        return Pan(AStep);
    case brxTActionStep::MoveDataSet:
        return MoveDataSet(AStep);
    case brxTActionStep::SetChecked:
        return SetChecked(AStep);
    case brxTActionStep::ToggleMonitor:
        return ToggleMonitor();
    case brxTActionStep::ToggleMagnifier:
        return ToggleMagnifier();
    case brxTActionStep::SetMagnifierPower:
        return SetMagnifierPower(AStep.FValue);
    case brxTActionStep::ToggleLiveView:
        return TRun([this] { ToggleLiveView(); });
    case brxTActionStep::ToggleBrowserLiveView:
        return TRun([this] { ToggleBrowserLiveView(); });
    case brxTActionStep::ToggleFullScreen:
        return TRun([this] { ToggleFullScreen(); });
    case brxTActionStep::ToggleWorkflowFullScreen:
        return ToggleWorkflowFullScreen();
    case brxTActionStep::CycleAskTab:
        return CycleAskTab();
    }
    return std::nullopt;
}

std::optional<brxTActionDispatcher::TRun> brxTActionDispatcher::Handler(QObject *AWindow, const char *AName) const
{
    const QMetaMethod method = brxTNamedTargets::Handler(AWindow, AName);
    if (!method.isValid())
        return std::nullopt;
    // An earlier step of the same action may destroy the window. QPointer then reads as null and
    // the step does nothing. The direct connection makes the handler finish before invoke returns,
    // which keeps the steps in order.
    return TRun([window = QPointer<QObject>(AWindow), method] {
        if (window)
            method.invoke(window, Qt::DirectConnection);
    });
}

std::optional<brxTActionDispatcher::TRun> brxTActionDispatcher::SenderHandler(const brxTActionStep &AStep) const
{
    QWidget *window = Window(AStep.FWindow);
    QObject *sender = brxTNamedTargets::Control(window, AStep.FControl);
    // The parameter list selects the overload that takes the sender. The control is passed as an
    // ordinary argument, so the slot must read it from there and not from QObject::sender().
    const QMetaMethod method = brxTNamedTargets::Handler(window, AStep.FName, N::SenderParameters);
    if (!sender || !method.isValid())
        return std::nullopt;
    return TRun([window = QPointer<QObject>(window), sender = QPointer<QObject>(sender), method] {
        if (window && sender)
            method.invoke(window, Qt::DirectConnection, Q_ARG(QObject *, sender.data()));
    });
}

std::optional<brxTActionDispatcher::TRun> brxTActionDispatcher::Pan(const brxTActionStep &AStep) const
{
    QWidget *frame = Window(AStep.FWindow);
    const QMetaMethod method = brxTNamedTargets::Handler(frame, N::Pan, N::PanParameters);
    // Settings are tested here so that their absence can still refuse the action; the closure has
    // to fetch them again.
    if (!method.isValid() || !FHost.Settings())
        return std::nullopt;
    return TRun([this, frame = QPointer<QObject>(frame), method, AStep] {
        // The pan speed is read as the action runs: the user may change it at any time.
        const TSettings *settings = FHost.Settings();
        if (!frame || !settings)
            return;
        // The row gives a direction and the setting gives the distance: FX = -1, FY = 0 with a
        // speed of 20 calls Pan(-20, 0).
        const int speed = settings->FLVKeyPanSpeed;
        method.invoke(frame, Qt::DirectConnection, Q_ARG(int, AStep.FX * speed), Q_ARG(int, AStep.FY * speed));
    });
}

std::optional<brxTActionDispatcher::TRun> brxTActionDispatcher::MoveDataSet(const brxTActionStep &AStep) const
{
    const auto *source =
        qobject_cast<brxTDataSource *>(brxTNamedTargets::Control(Window(AStep.FWindow), AStep.FName));
    // The closure holds the data set and not its source, so the step moves the set that was
    // attached when the action was resolved.
    QPointer<brxTDataSet> dataSet = source ? source->DataSet() : nullptr;
    if (!dataSet)
        return std::nullopt;
    return TRun([dataSet, move = AStep.FValue] {
        if (!dataSet)
            return;
        switch (move) {
        case brxTActionStep::First:
            dataSet->First();
            break;
        case brxTActionStep::Prior:
            dataSet->Prior();
            break;
        case brxTActionStep::Next:
            dataSet->Next();
            break;
        case brxTActionStep::Last:
            dataSet->Last();
            break;
        }
    });
}

std::optional<brxTActionDispatcher::TRun> brxTActionDispatcher::SetChecked(const brxTActionStep &AStep) const
{
    QPointer<QObject> control = brxTNamedTargets::Control(Window(AStep.FWindow), AStep.FName);
    if (!control)
        return std::nullopt;
    return TRun([control, check = AStep.FValue] {
        if (!control)
            return;
        // Invert reads the control as the step runs, so it sees what earlier steps changed.
        // Uncheck and Check ignore the current state: Uncheck fails both comparisons and gives
        // false.
        const bool checked = check == brxTActionStep::Invert ? !brxTNamedTargets::IsChecked(control)
                                                              : check == brxTActionStep::Check;
        brxTNamedTargets::SetChecked(control, checked);
    });
}

std::optional<brxTActionDispatcher::TRun> brxTActionDispatcher::ToggleMonitor() const
{
    if (!FHost.Settings())
        return std::nullopt;
    // The monitor window follows the setting.
    return TRun([this] {
        if (TSettings *settings = FHost.Settings())
            settings->FfrmMonitorVisible = !settings->FfrmMonitorVisible;
    });
}

std::optional<brxTActionDispatcher::TRun> brxTActionDispatcher::ToggleMagnifier() const
{
    QObject *view = brxTNamedTargets::Control(FHost.ImageBrowser(), N::ImageView);
    const QMetaMethod shown = brxTNamedTargets::Handler(view, N::MagnifierShow);
    const QMetaMethod show = brxTNamedTargets::Handler(view, N::SetMagnifierShow, N::SetMagnifierShowParameters);
    if (!shown.isValid() || !show.isValid())
        return std::nullopt;
    return TRun([view = QPointer<QObject>(view), shown, show] {
        bool isShown = false;
        // The new state depends on the answer, so if the query can't be invoked the magnifier is
        // left as it is.
        if (view && shown.invoke(view, Qt::DirectConnection, Q_RETURN_ARG(bool, isShown)))
            show.invoke(view, Qt::DirectConnection, Q_ARG(bool, !isShown));
    });
}

std::optional<brxTActionDispatcher::TRun> brxTActionDispatcher::SetMagnifierPower(int APower) const
{
    QObject *view = brxTNamedTargets::Control(FHost.ImageBrowser(), N::ImageView);
    const QMetaMethod power = brxTNamedTargets::Handler(view, N::SetMagnifierPower, N::SetMagnifierPowerParameters);
    if (!power.isValid())
        return std::nullopt;
    return TRun([view = QPointer<QObject>(view), power, APower] {
        if (view)
            power.invoke(view, Qt::DirectConnection, Q_ARG(int, APower));
    });
}

std::optional<brxTActionDispatcher::TRun> brxTActionDispatcher::ToggleWorkflowFullScreen() const
{
    // The choice between closing and opening is made while resolving, so that having nothing to
    // open can refuse the action.
    if (QWidget *viewer = FHost.FullScreenViewer())
        return Handler(viewer, N::CloseFullScreen);
    for (const brxTWorkflowViewer &workflow : brxWorkflowViewers()) {
        // The first active workflow in table order decides. If its handler is missing, later
        // entries are not tried.
        if (InState(workflow.FState))
            return Handler(FHost.MainForm(), workflow.FHandler);
    }
    return std::nullopt;
}

std::optional<brxTActionDispatcher::TRun> brxTActionDispatcher::CycleAskTab() const
{
    QWidget *main = FHost.MainForm();
    QPointer<QTabWidget> tabs = qobject_cast<QTabWidget *>(brxTNamedTargets::Control(main, N::Tabs));
    QPointer<QWidget> ask = qobject_cast<QWidget *>(brxTNamedTargets::Control(main, N::AskTab));
    // The Ask page may exist without being a page of this tab widget; it could not be brought to
    // the front then, so the step does not resolve.
    if (!tabs || !ask || tabs->indexOf(ask) < 0)
        return std::nullopt;
    return TRun([this, tabs, ask] {
        if (!tabs || !ask)
            return;
        // With page A in front, the first run remembers A and shows Ask, and the next run returns
        // to A. If the remembered page is no longer in the tab widget, Ask stays in front.
        if (tabs->currentWidget() == ask) {
            QWidget *other = FHost.AskCycleOtherTab();
            if (other && tabs->indexOf(other) >= 0)
                tabs->setCurrentWidget(other);
            return;
        }
        // This must come before the switch, because afterwards the current page is Ask itself and
        // the way back would be lost.
        FHost.SetAskCycleOtherTab(tabs->currentWidget());
        tabs->setCurrentWidget(ask);
    });
}

void brxTActionDispatcher::ToggleLiveView() const
{
    if (FHost.LiveViewEnabled()) {
        QWidget *frame = FHost.LiveViewFrame();
        // Calling the handler directly bypasses the button, so its enabled state is tested here to
        // match what a click could do.
        if (brxTNamedTargets::IsEnabled(brxTNamedTargets::Control(frame, N::CloseLiveViewButton)))
            CallHandler(frame, N::CloseLiveView);
        return;
    }
    QWidget *main = FHost.MainForm();
    if (brxTNamedTargets::IsEnabled(brxTNamedTargets::Control(main, N::LiveViewButton)))
        CallHandler(main, N::LiveView);
}

void brxTActionDispatcher::ToggleBrowserLiveView() const
{
    switch (FHost.IB_LV_ONTOP()) {
    case BrowserInFront:
        // The record changes only after the handler was invoked, so a missing handler leaves it
        // matching the view in front. From 2 this opens live view and stores 1; the next run opens
        // the browser and stores 2.
        if (CallHandler(FHost.MainForm(), N::LiveView))
            FHost.SetIB_LV_ONTOP(LiveViewInFront);
        break;
    case LiveViewInFront:
        if (CallHandler(FHost.MainForm(), N::Browser))
            FHost.SetIB_LV_ONTOP(BrowserInFront);
        break;
    default:
        break;
    }
}

void brxTActionDispatcher::ToggleFullScreen() const
{
    // An existing viewer takes precedence, so the browser's handler is called only when there is
    // none.
    if (QWidget *viewer = FHost.FullScreenViewer())
        CallHandler(viewer, N::CloseFullScreen);
    else
        CallHandler(FHost.ImageBrowser(), N::ImageFullscreen);
}

bool brxTActionDispatcher::CallHandler(QObject *AWindow, const char *AName)
{
    const QMetaMethod method = brxTNamedTargets::Handler(AWindow, AName);
    // True means the call was made; it says nothing about what the handler achieved. The window is
    // used at once, so no QPointer is needed here.
    return method.isValid() && method.invoke(AWindow, Qt::DirectConnection);
}

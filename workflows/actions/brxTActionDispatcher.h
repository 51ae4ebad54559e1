#pragma once

#include "workflows/actions/brxTActionRow.h"

#include <functional>
#include <optional>

class QObject;
class QWidget;
class brxTActionHost;

// Runs an action by its id for every trigger: keys, web page, TCP/IP, sound, motion,
// speech and the return to live view after a capture. The window's own buttons call their
// handlers directly and never come here.
//
// An action runs only when its requirements hold (GUI states, enabled controls, the
// frame or browser it acts on exists), and then does exactly what a click on its control
// does. Everything is found live by name on the host's windows, so an action whose window,
// control or handler does not exist (yet) is refused, and a refusal changes nothing.
// Main thread only; the dispatcher keeps no state of its own.
class brxTActionDispatcher
{
public:
    explicit brxTActionDispatcher(brxTActionHost &AHost);

    // True when the action was carried out (or, for the actions that say so, whenever the
    // frame or browser they act on exists); false when it was refused: a requirement
    // failed, or the id is unassigned, 85 or outside 0..87.
    bool ExecuteActionId(int AId);

private:
    using TRun = std::function<void()>;

    QWidget *Window(brxTActionWindow AWindow) const;
    bool Holds(const brxTActionRequirement &ARequirement) const;
    // What a step will do, with every object it needs found; nothing when one is missing.
    std::optional<TRun> Resolve(const brxTActionStep &AStep) const;

    std::optional<TRun> Handler(QObject *AWindow, const char *AName) const;
    std::optional<TRun> SenderHandler(const brxTActionStep &AStep) const;
    std::optional<TRun> Pan(const brxTActionStep &AStep) const;
    std::optional<TRun> MoveDataSet(const brxTActionStep &AStep) const;
    std::optional<TRun> SetChecked(const brxTActionStep &AStep) const;
    std::optional<TRun> ToggleMonitor() const;
    std::optional<TRun> ToggleMagnifier() const;
    std::optional<TRun> SetMagnifierPower(int APower) const;
    std::optional<TRun> ToggleWorkflowFullScreen() const;
    std::optional<TRun> CycleAskTab() const;
    // The steps that decide when they run; they always resolve.
    void ToggleLiveView() const;
    void ToggleBrowserLiveView() const;
    void ToggleFullScreen() const;
    // Runs a handler when the window has it; whether it ran.
    static bool CallHandler(QObject *AWindow, const char *AName);

    brxTActionHost &FHost;
};

#pragma once

#include "foundation/guistate/brxGuiStates.h"

#include <cstdint>

// One row of the action catalogue: an action's fixed attributes, what must hold before it
// runs and what it does. The rows are constant data; the dispatcher reads them and never
// knows an action by its id.

// The windows an action acts on. Each is looked up live: a window that is closed (or not
// built yet) has no controls, so its actions refuse.
enum class brxTActionWindow : std::uint8_t
{
    Main,     // the main window
    LiveView, // the live-view frame
    Browser,  // the image browser frame
};

// One test, in table order; the first that fails refuses the action.
struct brxTActionRequirement
{
    enum TKind : std::uint8_t
    {
        None,
        State,   // FState is an active GUI state
        Enabled, // the control FControl of FWindow exists and is enabled
        Checked, // the control (menu item, check box) FControl of FWindow exists and is checked
        Exists,  // FWindow exists
    };

    TKind FKind = None;
    brxTActionWindow FWindow = brxTActionWindow::Main;
    const char *FControl = nullptr;
    int FState = gsNone;
};

// One thing an action does. The steps of a row are resolved before any of them runs, so an
// action whose handler or control is missing changes nothing.
struct brxTActionStep
{
    enum TKind : std::uint8_t
    {
        None,
        Handler,       // FWindow's handler FName, with no sender
        SenderHandler, // FWindow's handler FName with FWindow's control FControl as sender
        Pan,           // the live-view frame's Pan by (FX, FY) times the key pan speed
        MoveDataSet,   // FWindow's data source FName moves its data set (FValue: a TMove)
        SetChecked,    // FWindow's control FName becomes checked as FValue (a TCheck) says
        ToggleMonitor, // inverts the live-view monitor setting
        ToggleMagnifier,   // shows or hides the magnifier of the browser's image view
        SetMagnifierPower, // sets that magnifier's power to FValue percent
        ToggleLiveView,    // "LV - Toggle": closes or opens live view as the camera stands
        ToggleBrowserLiveView, // "Toggle IB/LV": brings the other of browser and live view to the front
        ToggleFullScreen,      // closes the full-screen viewer or opens it from the browser
        ToggleWorkflowFullScreen, // closes the full-screen viewer or opens the active workflow's viewer
        CycleAskTab,              // swaps the Ask tab with the tab that was in front
    };

    enum TMove : std::uint8_t
    {
        First,
        Prior,
        Next,
        Last,
    };

    enum TCheck : std::uint8_t
    {
        Uncheck,
        Check,
        Invert,
    };

    TKind FKind = None;
    brxTActionWindow FWindow = brxTActionWindow::Main;
    const char *FName = nullptr;
    const char *FControl = nullptr;
    int FValue = 0;
    int FX = 0;
    int FY = 0;
};

// What the dispatcher answers for a row.
enum class brxTActionResult : std::uint8_t
{
    Ran,              // true when the requirements held and every step could run
    RequirementsHeld, // true whenever the requirements held, whatever the steps found
    Never,            // refused here: performed only by the triggers that record by duration
};

struct brxTActionRow
{
    static constexpr int MaxRequirements = 2;
    static constexpr int MaxSteps = 3;

    int FId = 0;
    const char *FCommand = nullptr; // upper case; null for none
    const char *FCaption = nullptr; // English, compared exactly
    int FPosition = 0;              // place in the pick lists, 0-based
    brxTActionRequirement FRequires[MaxRequirements] = {};
    brxTActionStep FSteps[MaxSteps] = {};
    brxTActionResult FResult = brxTActionResult::Ran;
    // The spelling ActionIdToCommand gives when it is not FCommand (stored texts use it).
    const char *FCommandSpelling = nullptr;
};

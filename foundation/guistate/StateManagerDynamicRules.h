#pragma once

#include <span>

// One row of the generated rule table: the window ("frmMain" or "frameLiveView") and the
// control it applies to, whether the control is a tab shown through its tab, and the
// comma-separated names of the states that disable and that hide it.
struct brxTGuiRuleRow
{
    const char *FWindow;
    const char *FControl;
    bool FTabVisible;
    const char *FDisabledBy;
    const char *FHiddenBy;
};

// The rows of StateManagerDynamicRules.cpp, which the state designer's Build writes from
// "State.tst" (tools/statebuild does the same from the command line).
std::span<const brxTGuiRuleRow> GeneratedGuiRuleRows();

#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class BRXTGuiStateManager;

// One row of the control rule table: a control of the main window ("frmMain") or of the
// live-view frame ("frameLiveView"), the states that disable it and the states that hide it.
// Tab sheets (names beginning with "ts") are hidden through their tab.
struct brxTGuiRule
{
    QString FWindow;
    QString FControl;
    bool FTabVisible = false;
    QStringList FDisabledBy;
    QStringList FHiddenBy;
    // The same names folded for the active-list lookup.
    QStringList FDisabledKeys;
    QStringList FHiddenKeys;
};

// The rule table as the program was built with it (generated from "State.tst" by the state
// designer's Build into StateManagerDynamicRules.cpp): 160 rows, no control twice.
const std::vector<brxTGuiRule> &GuiRules();

// Applies every row whose window exists: Enabled := no disabling state is active,
// Visible (or TabVisible) := no hiding state is active. An empty list never matches, so
// such a control is enabled or shown. Rows whose control does not exist are skipped.
// Pending window messages are not processed here: a refresh never re-enters the event loop.
void StateManagerSetControls(BRXTGuiStateManager &AManager);

#pragma once

#include <QString>

class QAction;
class BRXTGuiControlList;
class BRXTGuiStateManager;
class brxTGuiControlRegistry;

// The main-window menu items managed as controls and the hand-written rules that every
// refresh applies after the rule table (so they win for the controls they touch).
// The rules act on the controls of "frmMain" found through the manager's registry and
// skip those that do not exist.

// Registers the 38 main-window menu items under their fixed full names, each only when
// its name is not yet in the list and its item exists.
void RegisterMainMenuItems(BRXTGuiControlList &AList, const brxTGuiControlRegistry &ARegistry);
void AddMenuItemControl(BRXTGuiControlList &AList, const QString &AName, QAction *AItem);

// UpdateStackShotAndProControls, UpdateCopystandRotation, UpdateImageSizeControl,
// UpdateExposureDelayControl and UpdateFlashControls, in this order.
void LocalStateRules(BRXTGuiStateManager &AManager);

void UpdateStackShotAndProControls(BRXTGuiStateManager &AManager);
void UpdateCopystandRotation(BRXTGuiStateManager &AManager);
void UpdateImageSizeControl(BRXTGuiStateManager &AManager);
// The exposure-delay list is disabled while it is empty (the body has no such setting).
void UpdateExposureDelayControl(BRXTGuiStateManager &AManager);
// The Flash panel: usable while a body with the built-in flash is connected and its
// flash is up; the boxes (and the labels of their rows) the flash mode shows.
void UpdateFlashControls(BRXTGuiStateManager &AManager);

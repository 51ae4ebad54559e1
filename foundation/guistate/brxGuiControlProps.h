#pragma once

class QObject;

// Enabled, Visible and TabVisible of a state-managed control, whatever it is: a widget,
// an action, a menu (through its menu action) or a tab page of a QTabWidget.
// The readers give the control's own flags, not whether a disabled parent or a hidden
// window makes it unusable or unseen; only a hidden action reads as disabled, as Qt
// disables what it hides (showing it again restores the Enabled last set).
void SetControlEnabled(QObject *AControl, bool AEnabled);
void SetControlVisible(QObject *AControl, bool AVisible);
// A page of a QTabWidget shows or hides its tab; any other control its Visible.
void SetControlTabVisible(QObject *AControl, bool AVisible);

bool ControlEnabled(const QObject *AControl);
bool ControlVisible(const QObject *AControl);
bool ControlTabVisible(const QObject *AControl);

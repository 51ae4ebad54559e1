#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

class QDialog;
class QLabel;
class QVBoxLayout;
class TsButton;

// The layout the notice and the input boxes share: the message lines as centred,
// word-wrapped labels above the controls, a width that follows the widest line, and a
// place centred on the calling window.

inline constexpr int LineTopMargin = 6;
// Added to the widest line: the window's margins on both sides together.
inline constexpr int LineSideSpace = 50;

// Adds one label per line to ALayout, top to bottom in list order. Returns the width of
// the widest line as one unwrapped row of text; 0 without lines.
int AddLineLabels(QVBoxLayout *ALayout, const QStringList &ALines);

// A button of the dialog named AName showing the translated AEnglish. Enter presses only
// the default button, whichever button has the focus.
TsButton *AddDialogButton(QDialog *ADialog, const char *AName, const char *AEnglish, bool ADefault);

// The top-left corner that centres a window of ASize on ACaller: each way the caller's
// edge plus half the difference of the two sizes (HalfDifference).
QPoint CentreOnCaller(const QRect &ACaller, const QSize &ASize);

// ACaller, or when the caller gave none the active window's rectangle, else the work area
// of the primary screen.
QRect CallerOrDesktop(const QRect &ACaller);

// Fixes the dialog at AWidth and the height its layout needs at that width (at least
// AMinHeight), and returns that size.
QSize FixDialogSize(QDialog *ADialog, int AWidth, int AMinHeight);

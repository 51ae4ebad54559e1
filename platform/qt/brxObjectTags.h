#pragma once

#include <QString>

class QObject;

// A control's Tag is the dynamic property "Tag" (int, default 0), and its component name
// is its objectName. Both drive GUI-state rules, "State.tst" and profile keys, so every
// subsystem reads them here.
namespace brx {

int Tag(const QObject *AObject);
void SetTag(QObject *AObject, int ATag);

// The component name of an object: its objectName, except that the names Qt gives its
// own inner widgets ("qt_...", such as a tab widget's page stack) count as no name.
QString ComponentName(const QObject *AObject);

// True for the widgets that stand in for windowless VCL controls (labels and images,
// all built on QLabel): they are not containers and carry no window handle of their own.
bool IsGraphicControl(const QObject *AObject);

} // namespace brx

#pragma once

#include <QMetaMethod>
#include <QString>

class QObject;

// How actions reach the controls and handlers of the live windows: by exact object name
// and by exact method name, so that nothing here knows the window classes. A missing
// window, control or handler is simply not found.
class brxTNamedTargets
{
public:
    // The control of that name below AWindow (not inside another window); null when there
    // is none or AWindow is null.
    static QObject *Control(const QObject *AWindow, const char *AName);

    // Enabled and checked as the user sees them: a widget disabled with its parent counts
    // as disabled. False for a null control or one that has no such state.
    static bool IsEnabled(const QObject *AControl);
    static bool IsChecked(const QObject *AControl);
    // Sets the check; the control's own signals report the change as a user's would.
    static void SetChecked(QObject *AControl, bool AChecked);

    // The slot or invokable method AName(AParameters) of AObject ("btnZoom0Click",
    // "QObject*"); invalid when there is none.
    static QMetaMethod Handler(const QObject *AObject, const char *AName, const char *AParameters = "");
};

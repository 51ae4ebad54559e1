#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// The named controls that the GUI state rules act on. Windows of the higher subsystems
// (the main window "frmMain", the live-view frame "frameLiveView") register themselves
// when they are built; a control is found by its object name below the window (not inside
// another window parented to it), or added
// explicitly when it lives outside the window's object tree. A window that is destroyed,
// or was never registered, simply has no controls: the rules skip it.
class brxTGuiControlRegistry
{
public:
    void RegisterWindow(const QString &AWindowName, QWidget *AWindow);
    void UnregisterWindow(const QString &AWindowName);
    // Names a control of a registered window that is not (or not yet) below it.
    void AddControl(const QString &AWindowName, const QString &AControlName, QObject *AControl);

    bool HasWindow(const QString &AWindowName) const;
    QWidget *Window(const QString &AWindowName) const;
    // Null when the window or the control does not exist.
    QObject *Control(const QString &AWindowName, const QString &AControlName) const;

    template <class T> T *ControlAs(const QString &AWindowName, const QString &AControlName) const
    {
        return qobject_cast<T *>(Control(AWindowName, AControlName));
    }

    // The control of that name below AWindow by the same rule, without registering the
    // window; null when there is none.
    static QObject *FindControl(const QObject *AWindow, const QString &AControlName);

private:
    struct Entry
    {
        QPointer<QWidget> FWindow;
        // Found controls are remembered; explicit ones are never searched for.
        mutable QHash<QString, QPointer<QObject>> FControls;
    };
    QHash<QString, Entry> FWindows;
};

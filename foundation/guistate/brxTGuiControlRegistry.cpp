/*
 * Keeps one entry per window name with a guarded pointer to the window and a hash of its controls.
 * Control() asks that hash first, then walks the object tree with FindBelow and remembers what it
 * finds. Windows and controls are held through QPointer, so one that has been destroyed reads as
 * null.
 */
#include "foundation/guistate/brxTGuiControlRegistry.h"

#include <QMenu>
#include <QWidget>

namespace {

// A window's control is found below the window but never inside another window parented
// to it (a tool window or dialog has controls of its own, often of the same names); menus
// are pop-up windows but their items belong to the window.
bool SearchesInto(const QObject *AObject)
{
    const auto *widget = qobject_cast<const QWidget *>(AObject);
    return !widget || !widget->isWindow() || qobject_cast<const QMenu *>(widget);
}

QObject *FindBelow(const QObject *AParent, const QString &AName)
{
    // All direct children are compared before any is descended into, so a direct child wins over a
    // deeper object of the same name.
    const QObjectList &children = AParent->children();
    for (QObject *child : children) {
        if (child->objectName() == AName && SearchesInto(child))
            return child;
    }
    for (QObject *child : children) {
        if (!SearchesInto(child))
            continue;
        if (QObject *found = FindBelow(child, AName))
            return found;
    }
    return nullptr;
}

} // namespace

void brxTGuiControlRegistry::RegisterWindow(const QString &AWindowName, QWidget *AWindow)
{
    Entry &entry = FWindows[AWindowName];
    entry.FWindow = AWindow;
    // Registering a name again also drops controls given through AddControl, so those must be
    // added after this call.
    entry.FControls.clear();
}

void brxTGuiControlRegistry::UnregisterWindow(const QString &AWindowName)
{
    FWindows.remove(AWindowName);
}

void brxTGuiControlRegistry::AddControl(const QString &AWindowName, const QString &AControlName,
                                        QObject *AControl)
{
    auto it = FWindows.find(AWindowName);
    if (it != FWindows.end())
        it->FControls.insert(AControlName, AControl);
}

bool brxTGuiControlRegistry::HasWindow(const QString &AWindowName) const
{
    return Window(AWindowName) != nullptr;
}

QWidget *brxTGuiControlRegistry::Window(const QString &AWindowName) const
{
    const auto it = FWindows.constFind(AWindowName);
    return it == FWindows.constEnd() ? nullptr : it->FWindow.data();
}

QObject *brxTGuiControlRegistry::Control(const QString &AWindowName, const QString &AControlName) const
{
    const auto it = FWindows.constFind(AWindowName);
    if (it == FWindows.constEnd() || !it->FWindow)
        return nullptr;
    const auto known = it->FControls.constFind(AControlName);
    // A remembered control that was destroyed is null here; the search then runs again and its
    // result replaces the dead entry.
    if (known != it->FControls.constEnd() && *known)
        return known->data();
    QObject *found = FindBelow(it->FWindow, AControlName);
    if (found)
        it->FControls.insert(AControlName, found);
    return found;
}

QObject *brxTGuiControlRegistry::FindControl(const QObject *AWindow, const QString &AControlName)
{
    // An empty name is refused because it would match the first child that has no object name.
    return AWindow && !AControlName.isEmpty() ? FindBelow(AWindow, AControlName) : nullptr;
}

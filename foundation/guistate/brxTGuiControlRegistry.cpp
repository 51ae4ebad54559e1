#include "foundation/guistate/brxTGuiControlRegistry.h"

#include <QWidget>

void brxTGuiControlRegistry::RegisterWindow(const QString &AWindowName, QWidget *AWindow)
{
    Entry &entry = FWindows[AWindowName];
    entry.FWindow = AWindow;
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
    if (known != it->FControls.constEnd() && *known)
        return known->data();
    QObject *found = it->FWindow->findChild<QObject *>(AControlName);
    if (found)
        it->FControls.insert(AControlName, found);
    return found;
}

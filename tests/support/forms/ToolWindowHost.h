#pragma once

#include "foundation/forms/brxTMainForm.h"
#include "platform/registry/brxTRegistry.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vtest {

// A main window for tool-window tests: it keeps the placements in a private registry
// file, and tool windows opened from it dock to it and read their settings key there.
class ToolWindowHost
{
public:
    static constexpr const char *Key = "\\Software\\VantorixCanon 1.0.0.1";

    // ABuild adds the window's controls before it is finished (registered with the GUI
    // state manager under the name "frmMain").
    explicit ToolWindowHost(const std::function<void(brxTMainForm &)> &ABuild = {})
        : FHost(std::make_unique<brxTMainForm>())
    {
        FHost->setObjectName(QStringLiteral("frmMain"));
        FHost->FAppRootKey = FFolder.File(QStringLiteral("registry.ini"));
        FHost->FAppKey = QLatin1String(Key);
        if (ABuild)
            ABuild(*FHost);
        FHost->FinishCreate();
    }

    brxTMainForm *Host() const { return FHost.get(); }
    brxTMainForm *operator->() const { return FHost.get(); }

    // A stored integer of the settings key, -1 when there is none.
    int StoredInteger(const QString &AName) const
    {
        brxTRegistry registry(FHost->FAppRootKey);
        if (!registry.OpenKey(QLatin1String(Key), false))
            return -1;
        return registry.ReadInteger(AName, -1);
    }
    QString StoredString(const QString &AName) const
    {
        brxTRegistry registry(FHost->FAppRootKey);
        if (!registry.OpenKey(QLatin1String(Key), false))
            return QString();
        return registry.ReadString(AName, QString());
    }

    // Runs the deletions that windows freeing themselves on closing asked for; tests run
    // outside any event loop, where they would wait.
    static void FreeClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private:
    TempFolder FFolder; // outlives the window that writes into it
    std::unique_ptr<brxTMainForm> FHost;
};

} // namespace vtest

/*
 * Appends messages to a log window and keeps the current window reachable through a global
 * pointer.
 */
#include "foundation/diagnostics/TfrmRepositoryDebug.h"

#include "foundation/forms/brxShowToolWindow.h"

#include <QPointer>

namespace {
// Turns null by itself when the window is destroyed, so frmRepositoryDebug returns no stale
// pointer.
QPointer<TfrmRepositoryDebug> GRepositoryDebug;
} // namespace

TfrmRepositoryDebug::TfrmRepositoryDebug(QWidget *AOwner)
    : brxTLogForm(QStringLiteral("frmRepositoryDebug"), QStringLiteral("Repository Debugging"), AOwner)
{}

void TfrmRepositoryDebug::Add(const QString &AMsg)
{
    AppendLine(AMsg);
}

TfrmRepositoryDebug *ShowRepositoryDebug(brxTMainForm *AHost)
{
    return brxShowToolWindow(GRepositoryDebug, AHost);
}

TfrmRepositoryDebug *frmRepositoryDebug()
{
    return GRepositoryDebug;
}

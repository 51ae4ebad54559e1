/*
 * Shows entries from a brxTSQLMonitorFeed in a log window with the newest on top. The feed's
 * EntriesArrived signal brings batches to AddEntries, while AddCustom puts in single notes
 * directly.
 */
#include "foundation/diagnostics/TfrmSQLMonitor.h"

#include "foundation/diagnostics/brxTSQLMonitorFeed.h"
#include "foundation/forms/brxShowToolWindow.h"

#include <QPointer>

namespace {
QPointer<TfrmSQLMonitor> GSQLMonitor;
} // namespace

TfrmSQLMonitor::TfrmSQLMonitor(QWidget *AOwner) : TfrmSQLMonitor(brxTDBMonitor::Global(), AOwner) {}

TfrmSQLMonitor::TfrmSQLMonitor(brxTDBMonitor &AMonitor, QWidget *AOwner)
    : brxTLogForm(QStringLiteral("frmSQLMonitor"), QStringLiteral("SQL Monitor"), AOwner),
      UniSQLMonitor1(new brxTSQLMonitorFeed(AMonitor, this))
{
    UniSQLMonitor1->setObjectName(QStringLiteral("UniSQLMonitor1"));
    connect(UniSQLMonitor1, &brxTSQLMonitorFeed::EntriesArrived, this, &TfrmSQLMonitor::AddEntries);
}

void TfrmSQLMonitor::AddCustom(const QString &AStr)
{
    PrependLines({QString(), QLatin1String(brxTSQLMonitorFeed::NoteMark) + AStr});
}

void TfrmSQLMonitor::AddEntries(const QStringList &AEntries)
{
    // PrependLines keeps the order it is given, so the batch is turned round first: entries A, B
    // become an empty line, B, an empty line, A above the older text.
    QStringList lines;
    for (auto entry = AEntries.crbegin(); entry != AEntries.crend(); ++entry)
        lines << QString() << *entry;
    PrependLines(lines);
}

TfrmSQLMonitor *ShowSQLMonitor(brxTMainForm *AHost)
{
    return brxShowToolWindow(GSQLMonitor, AHost);
}

TfrmSQLMonitor *frmSQLMonitor()
{
    return GSQLMonitor;
}

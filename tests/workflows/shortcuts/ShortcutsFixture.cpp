/*
 * Backs the shortcut tests with a database of their own: chords go straight into the SHORTCUTS
 * table and are read back through a second connection factory. Note events from the SQL monitor
 * are collected under a lock for as long as the fixture lives.
 */
#include "tests/workflows/shortcuts/ShortcutsFixture.h"

ShortcutsFixture::ShortcutsFixture()
{
    FSubscription = brxTDBMonitor::Global().Subscribe([this](const brxTDBMonitorEvent &AEvent) {
        if (AEvent.FKind != brxTDBMonitorEvent::Note)
            return;
        const std::lock_guard lock(FLock);
        FNotes << AEvent.FText;
    });
}

ShortcutsFixture::~ShortcutsFixture()
{
    // The callback captures this and appends to FNotes, so the subscription must end before the
    // members go.
    brxTDBMonitor::Global().Unsubscribe(FSubscription);
}

QStringList ShortcutsFixture::Notes()
{
    const std::lock_guard lock(FLock);
    return FNotes;
}

void ShortcutsFixture::SetChord(const QString &AColumn, const QVariant &AChord)
{
    brxTDBConnection connection = FDatabase.Connection();
    // A column name cannot be a bound parameter, so it is spliced into the statement and only the
    // chord is bound.
    ASSERT_EQ(connection.ExecuteRows(QStringLiteral("UPDATE SHORTCUTS SET %1 = ?").arg(AColumn), {AChord}), 1)
        << connection.LastError().toStdString();
}

QVariant ShortcutsFixture::CommittedChord(const QString &AColumn)
{
    // Built on first use, then kept for later reads.
    if (!FReader) {
        brxTDBConnectionInfo info;
        info.FDatabase = FDatabase.Path();
        FReader = std::make_unique<brxTDBConnectionFactory>(info);
    }
    brxTDBConnection connection = FReader->Connection();
    // A fresh transaction per read sees every commit made since.
    return connection.Scalar(QStringLiteral("SELECT %1 FROM SHORTCUTS").arg(AColumn), {},
                             QStringLiteral("<failed>"));
}

QStringList ShortcutsFixture::TableColumns()
{
    QStringList columns;
    const auto rows = FDatabase.Connection().Rows(
        QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'SHORTCUTS' "
                       "ORDER BY RDB$FIELD_POSITION"));
    for (const QVariantList &row : rows)
        columns << row.value(0).toString();
    return columns;
}

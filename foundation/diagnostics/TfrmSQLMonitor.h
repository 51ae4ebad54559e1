#pragma once

#include "foundation/diagnostics/brxTLogForm.h"
#include "platform/db/brxTDBMonitor.h"

class brxTMainForm;
class brxTSQLMonitorFeed;

// The SQL monitor: every statement of every database connection of the program, every
// database error and every note of code that handled a database error itself, newest at
// the top, each below an empty line. It listens only while it exists, so a closed monitor
// costs the database layer nothing.
class TfrmSQLMonitor : public brxTLogForm
{
    Q_OBJECT

public:
    explicit TfrmSQLMonitor(QWidget *AOwner = nullptr);
    TfrmSQLMonitor(brxTDBMonitor &AMonitor, QWidget *AOwner);

    // Puts ">>>" and the text at the top, below an empty line.
    void AddCustom(const QString &AStr);

    brxTSQLMonitorFeed *UniSQLMonitor1;

private:
    // Entries oldest first, as they arrived.
    void AddEntries(const QStringList &AEntries);
};

// Creates the SQL monitor on first use and shows it.
TfrmSQLMonitor *ShowSQLMonitor(brxTMainForm *AHost);
// The open SQL monitor; null while it is closed.
TfrmSQLMonitor *frmSQLMonitor();

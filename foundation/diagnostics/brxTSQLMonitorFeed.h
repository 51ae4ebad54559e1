#pragma once

#include "platform/db/brxTDBMonitor.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <mutex>

// Listens to the database monitor for as long as it exists and hands each reported
// statement, error and note to its own thread as the text the SQL monitor shows. The
// monitor calls listeners on the thread that ran the statement (bake workers too), so
// entries are queued without waiting for the receiving thread, and a burst of them
// arrives as one EntriesArrived.
class brxTSQLMonitorFeed : public QObject
{
    Q_OBJECT

public:
    // The translation look-ups run for every caption; logging them would bury the rest.
    static constexpr const char *SkippedPrefix = "SELECT ID, NATIVE, TRANS FROM";
    // Written in front of a note of code that handled a database error itself.
    static constexpr const char *NoteMark = ">>>";

    explicit brxTSQLMonitorFeed(brxTDBMonitor &AMonitor = brxTDBMonitor::Global(), QObject *AParent = nullptr);
    ~brxTSQLMonitorFeed() override;

    // The text an event is shown as; empty for an event that is not shown.
    static QString EntryText(const brxTDBMonitorEvent &AEvent);
    static bool IsSkipped(const QString &AStatement);

Q_SIGNALS:
    // The entries reported since the last signal, oldest first.
    void EntriesArrived(const QStringList &AEntries);

private:
    void Receive(const brxTDBMonitorEvent &AEvent); // any thread
    void Deliver();                                 // this object's thread

    brxTDBMonitor &FMonitor;
    int FSubscription = 0;
    std::mutex FLock;
    QStringList FPending;
    bool FDeliveryPosted = false;
};

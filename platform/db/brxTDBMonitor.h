#pragma once

#include <QString>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>

// One thing the database layer did, as the SQL monitor shows it.
struct brxTDBMonitorEvent
{
    enum TKind
    {
        Statement, // a statement about to run, with its bound values
        Error,     // a statement, attach or transaction that failed
        Note,      // a note written by code that handled a database error itself
    };

    TKind FKind = Statement;
    QString FConnection; // connection name (one per database and thread)
    QString FText;       // the statement text, or the note
    QVariantList FParams;
    QString FMessage;    // the error text
    QString FNativeCode; // the engine's error code ("-803" for a unique violation)
};

// The hook every statement and every error of the database layer passes through. It costs
// nothing while no one listens. Listeners are called on the thread that ran the statement;
// a window that listens must hand the event to its own thread without waiting for it.
// Unsubscribe waits for a call in progress, so a listener is never called after it returns.
class brxTDBMonitor
{
public:
    using TListener = std::function<void(const brxTDBMonitorEvent &)>;

    // The program's monitor: every connection reports here unless given another one.
    static brxTDBMonitor &Global();

    int Subscribe(TListener AListener);
    void Unsubscribe(int AId);
    bool HasListeners() const { return FCount.load() > 0; }

    void Report(const brxTDBMonitorEvent &AEvent);
    void Note(const QString &AText);

private:
    mutable std::recursive_mutex FLock;
    std::map<int, TListener> FListeners;
    std::atomic<int> FCount{0};
    int FNextId = 1;
};

#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns the signals that ask a program to end (SIGTERM from a logout or kill, SIGINT from
// Ctrl+C, SIGHUP from a closed terminal) into a Qt signal on the thread that created the
// object. The handler only writes the signal's number into a pipe; everything else runs
// later, in the event loop. Libraries loaded into the process may install handlers of
// their own for these signals: TakeSignals() takes them back after such a library loaded.
// One instance at a time; when it goes, the signals get the handlers they had before.
class brxTSignalNotifier : public QObject
{
    Q_OBJECT

public:
    explicit brxTSignalNotifier(QObject *AParent = nullptr);
    ~brxTSignalNotifier() override;

    // Installs the handler for the three signals (again).
    void TakeSignals();

Q_SIGNALS:
    void Received(int ASignal);

private:
    void ReadPipe();

    int FPipe[2] = {-1, -1};
    QSocketNotifier *FNotifier = nullptr;
    struct sigaction FPrevious[3] = {};
    bool FTaken = false;
};

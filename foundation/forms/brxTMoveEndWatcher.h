#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

// Tells when the user has finished moving or sizing a window. Qt reports each step of a
// move and never its end, so the end is taken to be the moment the window has not moved
// or changed size for QuietMs.
class brxTMoveEndWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultQuietMs = 250;

    // Watches AWindow (and is owned by it); AOnMoveEnd runs once after each burst of moves.
    brxTMoveEndWatcher(QWidget *AWindow, std::function<void()> AOnMoveEnd);

    void SetQuietMs(int AQuietMs) { FQuiet.setInterval(AQuietMs); }
    int QuietMs() const { return FQuiet.interval(); }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QWidget *FWindow;
    QTimer FQuiet;
    std::function<void()> FOnMoveEnd;
};

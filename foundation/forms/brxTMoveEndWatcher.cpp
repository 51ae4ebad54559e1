/*
 * Each move or resize of the visible window restarts a single-shot timer, so steps at 0, 100 and
 * 200 ms give one callback at about 450 ms.
 */
#include "foundation/forms/brxTMoveEndWatcher.h"

#include <QEvent>
#include <QWidget>

brxTMoveEndWatcher::brxTMoveEndWatcher(QWidget *AWindow, std::function<void()> AOnMoveEnd)
    : QObject(AWindow), FWindow(AWindow), FOnMoveEnd(std::move(AOnMoveEnd))
{
    FQuiet.setSingleShot(true);
    FQuiet.setInterval(DefaultQuietMs);
    connect(&FQuiet, &QTimer::timeout, this, [this] {
        // The window may have been hidden during the wait; the callback is then dropped.
        if (FOnMoveEnd && FWindow->isVisible())
            FOnMoveEnd();
    });
    AWindow->installEventFilter(this);
}

bool brxTMoveEndWatcher::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Only moves of a shown window are the user's; placing a hidden window is not.
    if (AWatched == FWindow && FWindow->isVisible() &&
        (AEvent->type() == QEvent::Move || AEvent->type() == QEvent::Resize))
        FQuiet.start();
    return QObject::eventFilter(AWatched, AEvent);
}

#include "workflows/shortcuts/brxTShortcutKeyFilter.h"

#include "workflows/shortcuts/brxTVirtualKeys.h"

#include <QKeyEvent>
#include <QWidget>

brxTShortcutKeyFilter::brxTShortcutKeyFilter(THandler AHandler, QObject *AOwner)
    : QObject(AOwner), FHandler(std::move(AHandler))
{}

bool brxTShortcutKeyFilter::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Keys reach a window first and its focused widget next: the widget's turn counts.
    if (AEvent->type() != QEvent::KeyPress || !AWatched->isWidgetType() || !FHandler)
        return false;
    const brxTVirtualKeys::TKeyPress key = brxTVirtualKeys::FromKeyEvent(*static_cast<QKeyEvent *>(AEvent));
    if (!FHandler(key.FKey, key.FControl, key.FAlt, key.FShift))
        return false;
    AEvent->accept();
    return true;
}

#pragma once

#include <QObject>

#include <functional>

// Hands every key press that reaches the program, in any of its windows, to a handler
// before the focused control sees it (the application-wide short-cut event). When the
// handler answers true the key is consumed. Install it on the application object.
//
// A key the focused control ignores travels on to its parents and passes here again; the
// handler then answers as before (nothing matched), so a key is never acted on twice.
class brxTShortcutKeyFilter : public QObject
{
    Q_OBJECT

public:
    using THandler = std::function<bool(int AKey, bool AControl, bool AAlt, bool AShift)>;

    explicit brxTShortcutKeyFilter(THandler AHandler, QObject *AOwner = nullptr);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    THandler FHandler;
};

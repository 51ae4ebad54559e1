#include "mainwindow/program/brxTLastGuard.h"

#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"

#include <QCoreApplication>
#include <QString>
#include <QTimer>

namespace {

// One message at a time: an error that repeats with every paint must not stack them up.
bool GMessagePending = false;

} // namespace

QString brxTLastGuard::Report(const char *AWhere, const char *AWhat)
{
    qCritical("Unexpected error stopped %s: %s", AWhere, AWhat);
    const QString what = QString::fromLocal8Bit(AWhat);
    if (GMessagePending || !QCoreApplication::instance())
        return what;
    GMessagePending = true;
    // Shown from the event loop, not from inside the handler that failed.
    QTimer::singleShot(0, QCoreApplication::instance(), [what] {
        DlgShowMessage(
            {TranslateText(QStringLiteral("Error")),
             TranslateText(QStringLiteral("An unexpected error was stopped:")), what,
             TranslateText(QStringLiteral(
                 "The program goes on; save your work and restart it if something looks wrong."))});
        GMessagePending = false;
    });
    return what;
}

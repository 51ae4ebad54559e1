/*
 * Turns database monitor events into display text and carries that text from the reporting thread
 * to the feed's own thread. Receive formats an event, adds it to a pending list and posts a queued
 * Deliver if none is under way. Deliver takes the whole list and emits it as one signal. One lock
 * guards both the list and the posted flag.
 */
#include "foundation/diagnostics/brxTSQLMonitorFeed.h"

#include <QMetaObject>

namespace {

QString ParamText(const QVariantList &AParams)
{
    QStringList values;
    for (const QVariant &value : AParams)
        values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
    return QStringLiteral("Params: ") + values.join(QStringLiteral(", "));
}

} // namespace

brxTSQLMonitorFeed::brxTSQLMonitorFeed(brxTDBMonitor &AMonitor, QObject *AParent)
    : QObject(AParent), FMonitor(AMonitor)
{
    // Subscribed in the body, once the lock, list and flag exist, because a call may arrive from
    // another thread at once.
    FSubscription = FMonitor.Subscribe([this](const brxTDBMonitorEvent &AEvent) { Receive(AEvent); });
}

brxTSQLMonitorFeed::~brxTSQLMonitorFeed()
{
    // Waits for a listener call in progress; a delivery it posted dies with this object.
    FMonitor.Unsubscribe(FSubscription);
}

bool brxTSQLMonitorFeed::IsSkipped(const QString &AStatement)
{
    return AStatement.startsWith(QLatin1String(SkippedPrefix), Qt::CaseSensitive);
}

QString brxTSQLMonitorFeed::EntryText(const brxTDBMonitorEvent &AEvent)
{
    switch (AEvent.FKind) {
    case brxTDBMonitorEvent::Statement:
        // Only statements are filtered; an error in the same look-up is still shown, with its SQL
        // text.
        if (IsSkipped(AEvent.FText))
            return QString();
        return AEvent.FParams.isEmpty() ? AEvent.FText
                                        : AEvent.FText + QLatin1Char('\n') + ParamText(AEvent.FParams);
    case brxTDBMonitorEvent::Error: {
        QString text = QStringLiteral("Error: ") + AEvent.FMessage;
        if (!AEvent.FNativeCode.isEmpty())
            text += QStringLiteral(" (") + AEvent.FNativeCode + QLatin1Char(')');
        if (!AEvent.FText.isEmpty())
            text += QLatin1Char('\n') + AEvent.FText;
        return text;
    }
    case brxTDBMonitorEvent::Note:
        return QLatin1String(NoteMark) + AEvent.FText;
    }
    return QString();
}

void brxTSQLMonitorFeed::Receive(const brxTDBMonitorEvent &AEvent)
{
    QString text = EntryText(AEvent);
    if (text.isEmpty())
        return;
    const std::lock_guard lock(FLock);
    FPending.append(std::move(text));
    // The delivery already posted has not taken the list yet, so it will carry this entry too.
    if (FDeliveryPosted)
        return;
    FDeliveryPosted = true;
    QMetaObject::invokeMethod(this, &brxTSQLMonitorFeed::Deliver, Qt::QueuedConnection);
}

void brxTSQLMonitorFeed::Deliver()
{
    QStringList entries;
    {
        const std::lock_guard lock(FLock);
        entries.swap(FPending);
        // Cleared under the same lock as the swap, so an entry added afterwards posts a new
        // delivery and is not left waiting.
        FDeliveryPosted = false;
    }
    // Emitted after the lock is released, so a receiver that runs a statement itself can enter
    // Receive without a deadlock.
    if (!entries.isEmpty())
        Q_EMIT EntriesArrived(entries);
}

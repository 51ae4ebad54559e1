#pragma once

#include "platform/dirwatch/brxTDirectoryWatch.h"

#include <QObject>
#include <QStringList>

class brxTLocalZone;

// Takes the local zone again whenever the system's zone changes: /etc/localtime replaced
// (as timedatectl does) or written, or /etc/timezone changed. Lives on the main thread for
// the program's life.
class brxTLocalZoneWatch : public QObject
{
    Q_OBJECT

public:
    // AFolder and ANames say where the zone is configured (tests point them elsewhere).
    explicit brxTLocalZoneWatch(brxTLocalZone &AZone, QObject *AOwner = nullptr,
                                const QString &AFolder = QStringLiteral("/etc"),
                                const QStringList &ANames = {QStringLiteral("localtime"), QStringLiteral("timezone")});

    // False when the folder cannot be watched (the zone then stays as loaded).
    bool Watching() const { return FWatch.Running(); }

private:
    void Changed(const QString &AName);

    brxTLocalZone &FZone;
    QStringList FNames;
    brxTDirectoryWatch FWatch;
};

#pragma once

#include <QObject>
#include <QStringList>

// Records the name of every signal an object emits, in order.
class brxTSignalRecorder : public QObject
{
    Q_OBJECT

public:
    explicit brxTSignalRecorder(QObject *ASource);

    const QStringList &Names() const { return FNames; }
    int Count(const QString &AName) const { return static_cast<int>(FNames.count(AName)); }
    void Clear() { FNames.clear(); }

public Q_SLOTS:
    void Hit();

private:
    QStringList FNames;
};

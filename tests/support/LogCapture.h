#pragma once

#include <QStringList>
#include <QtMessageHandler>

#include <mutex>

namespace vtest {

// Keeps the lines the program logs (qDebug to qCritical) while it lives, and passes them on
// to the handler that was in place. One at a time.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList Lines() const;
    // The lines that contain AText.
    QStringList Containing(const QString &AText) const;

private:
    static void Handle(QtMsgType AType, const QMessageLogContext &AContext, const QString &AMessage);

    QtMessageHandler FPrevious = nullptr;
    mutable std::mutex FMutex;
    QStringList FLines;
};

} // namespace vtest

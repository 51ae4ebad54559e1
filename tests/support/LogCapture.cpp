/*
 * Records Qt's log messages through a global handler; as that is a plain function without an
 * object, GCapture leads it to the live capture.
 */
#include "tests/support/LogCapture.h"

#include <cstdio>

namespace vtest {
namespace {

LogCapture *GCapture = nullptr;

} // namespace

LogCapture::LogCapture()
{
    // Set before the handler is installed, so the first message already finds its capture.
    GCapture = this;
    FPrevious = qInstallMessageHandler(&LogCapture::Handle);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(FPrevious);
    GCapture = nullptr;
}

QStringList LogCapture::Lines() const
{
    const std::lock_guard<std::mutex> guard(FMutex);
    return FLines;
}

QStringList LogCapture::Containing(const QString &AText) const
{
    return Lines().filter(AText);
}

void LogCapture::Handle(QtMsgType AType, const QMessageLogContext &AContext, const QString &AMessage)
{
    LogCapture *capture = GCapture;
    if (!capture)
        return;
    {
        // Any thread may log; the lock ends before the message is passed on.
        const std::lock_guard<std::mutex> guard(capture->FMutex);
        capture->FLines << AMessage;
    }
    if (capture->FPrevious)
        capture->FPrevious(AType, AContext, AMessage);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(AType, AContext, AMessage)));
}

} // namespace vtest

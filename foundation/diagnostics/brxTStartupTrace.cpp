#include "foundation/diagnostics/brxTStartupTrace.h"

#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Prints one mark on the window's first paint, then goes.
class TFirstPaintMark : public QObject
{
public:
    explicit TFirstPaintMark(QWidget *AWindow) : QObject(AWindow) { AWindow->installEventFilter(this); }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint) {
            brxTStartupTrace::Mark("first paint");
            AWatched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

bool brxTStartupTrace::Enabled()
{
    return qEnvironmentVariableIsSet("VANTORIX_STARTUP_TRACE");
}

double brxTStartupTrace::SinceProcessStart()
{
    // Field 22 of /proc/self/stat: the start in clock ticks since boot. The command name
    // (field 2) may hold blanks, so the fields are counted after its closing bracket.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int StartTimeAfterName = 22 - 3;
    if (fields.size() <= StartTimeAfterName)
        return -1;
    const double started = fields.at(StartTimeAfterName).toDouble() * 1000.0 / double(sysconf(_SC_CLK_TCK));
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6 - started;
}

void brxTStartupTrace::Mark(const char *AStep)
{
    if (Enabled())
        std::fprintf(stderr, "startup %8.1f ms  %s\n", SinceProcessStart(), AStep);
}

void brxTStartupTrace::MarkFirstPaint(QWidget *AWindow)
{
    if (Enabled())
        new TFirstPaintMark(AWindow); // owned by the window, gone after the first paint
}

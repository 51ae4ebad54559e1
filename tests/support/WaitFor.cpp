#include "tests/support/WaitFor.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace vtest {

namespace {

// Sanitized builds (scripts/sanitize.sh) run several times slower, and a heavy step such
// as a simulated camera frame far out of focus can then take half a minute: the guard
// against a hang grows with them.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr int LimitFactor = 4;
#else
constexpr int LimitFactor = 1;
#endif

} // namespace

bool WaitFor(const std::function<bool()> &ACondition, int ALimitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!ACondition()) {
        if (timer.elapsed() > qint64(ALimitMs) * LimitFactor)
            return false;
        // Sleeps in a nested loop that wakes for every posted report; the short timer only
        // bounds one round so the condition is looked at again.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

bool ClickWhenEnabled(QAbstractButton *AButton)
{
    if (!WaitFor([AButton] { return AButton->isEnabled(); }))
        return false;
    AButton->click();
    return true;
}

} // namespace vtest

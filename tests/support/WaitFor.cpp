#include "tests/support/WaitFor.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace vtest {

bool WaitFor(const std::function<bool()> &ACondition, int ALimitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!ACondition()) {
        if (timer.elapsed() > ALimitMs)
            return false;
        // Sleeps in a nested loop that wakes for every posted report; the short timer only
        // bounds one round so the condition is looked at again.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace vtest

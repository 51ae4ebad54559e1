#include "tests/support/ScopedTimeZone.h"

#include <QtGlobal>

#include <ctime>

namespace vtest {

ScopedTimeZone::ScopedTimeZone(const char *AZone)
    : FHadZone(qEnvironmentVariableIsSet("TZ")), FPrevious(qgetenv("TZ"))
{
    qputenv("TZ", AZone);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (FHadZone)
        qputenv("TZ", FPrevious);
    else
        qunsetenv("TZ");
    tzset();
}

} // namespace vtest

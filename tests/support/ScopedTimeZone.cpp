/*
 * Changes TZ for the process and undoes it on destruction, reloading the program's zone after each
 * change.
 */
#include "tests/support/ScopedTimeZone.h"

#include "platform/time/brxTLocalZone.h"

#include <QtGlobal>

#include <ctime>

namespace vtest {

ScopedTimeZone::ScopedTimeZone(const char *AZone)
    : FHadZone(qEnvironmentVariableIsSet("TZ")), FPrevious(qgetenv("TZ"))
{
    qputenv("TZ", AZone);
    brxTLocalZone::System().Reload();
}

ScopedTimeZone::~ScopedTimeZone()
{
    // An unset TZ is not the same as an empty one.
    if (FHadZone)
        qputenv("TZ", FPrevious);
    else
        qunsetenv("TZ");
    brxTLocalZone::System().Reload();
}

} // namespace vtest

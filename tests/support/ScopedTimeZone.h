#pragma once

#include <QByteArray>

namespace vtest {

// Makes an IANA zone ("Europe/Berlin") the process's local time zone until the object
// goes, then puts the previous one back. Local-time conversions in Qt, the C library and the
// program's own cached zone follow at once (a change of zone, as the program sees one). Not for tests that run threads reading the local time meanwhile.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *AZone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    bool FHadZone;
    QByteArray FPrevious;
};

} // namespace vtest

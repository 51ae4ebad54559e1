/*
 * Holds one time value that calling the object returns and that moves only when a test sets or
 * advances it, so no test has to wait.
 */
#pragma once

#include "foundation/delphi/DelphiDateTime.h"
#include "tests/catalogue/metadata/QtPrinters.h"

#include <QDateTime>

namespace vtest {

// A clock that tests move by hand.
class StorageClock
{
public:
    explicit StorageClock(const QDateTime &AStart) : FNow(delphi::FromQDateTime(AStart)) {}
    delphi::TDateTime operator()() const { return FNow; }
    void Set(const QDateTime &ATime) { FNow = delphi::FromQDateTime(ATime); }
    // TDateTime counts in days: 43,200,000 ms adds 0.5.
    void AddMilliseconds(int AMs) { FNow += AMs / 86400000.0; }

private:
    delphi::TDateTime FNow;
};

inline QDateTime At(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond, int AMs = 0)
{
    return QDateTime(QDate(AYear, AMonth, ADay), QTime(AHour, AMinute, ASecond, AMs));
}

} // namespace vtest

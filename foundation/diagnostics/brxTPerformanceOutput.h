#pragma once

#include <QString>

// Where the timing counters dump their lines: the performance window while it is open.
class brxTPerformanceOutput
{
public:
    virtual ~brxTPerformanceOutput() = default;
    virtual void Add(const QString &ATest, const QString &AItem, qint64 AElapsed, qint32 AHits) = 0;
    virtual void LineBreak() = 0;
};

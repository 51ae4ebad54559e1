#pragma once

#include <QtGlobal>

// What one item of a timing test has gathered.
struct brxTPerformanceSink
{
    qint32 FHits = 0;
    qint64 FElapsed = 0; // milliseconds, summed
};

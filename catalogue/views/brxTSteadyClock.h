#pragma once

#include <QtGlobal>

// The clock the views time settle delays, refresh bundling and playback by, unless a test
// gives them its own: milliseconds that only ever go forward.
class brxTSteadyClock
{
public:
    static qint64 NowMs();
};

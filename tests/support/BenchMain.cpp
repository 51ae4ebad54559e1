// main() of the benchmarks whose code under test needs a Qt application object: queued
// signals, timers and threads, and with VANTORIX_BENCH_WIDGETS also widgets (on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise).

#ifdef VANTORIX_BENCH_WIDGETS
#include <QApplication>
using TBenchApplication = QApplication;
#else
#include <QCoreApplication>
using TBenchApplication = QCoreApplication;
#endif

#include "tests/support/BenchRatios.h"

int main(int argc, char **argv)
{
#ifdef VANTORIX_BENCH_WIDGETS
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    TBenchApplication app(argc, argv);
    return vbench::RunBenchmarks(argc, argv);
}

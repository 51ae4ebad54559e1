/*
 * Measures how long one refresh of the state manager takes on the fake main window. The flash
 * boxes and a realistic set of states are prepared once, outside the timed loop; each iteration
 * then toggles the busy state and refreshes. The fake clock keeps timer ticks out of the
 * measurement, since nothing advances it.
 */
#include "FakeMainWindow.h"
#include "FakeRefreshClock.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

namespace {

// One full refresh (rule table, then the hand-written rules) with every control present,
// alternating between two state sets so each pass really changes controls.
void BM_FullRefresh(benchmark::State &AState)
{
    FakeMainWindow window;
    BRXTGuiStateManager manager(std::make_unique<FakeRefreshClock>());
    window.Attach(manager);
    window.Combo(QStringLiteral("cbFlashMode"))->addItems({"TTL", "Manual", "Command"});
    window.Combo(QStringLiteral("cbFlashMode"))->setCurrentIndex(2);
    for (const char *box : {"cbFlashModeBuiltIn", "cbFlashModeGroupA", "cbFlashModeGroupB"}) {
        window.Combo(QLatin1String(box))->addItems({"TTL", "AA", "Manual", "Off"});
        window.Combo(QLatin1String(box))->setCurrentIndex(1);
    }
    for (int s :
         {gsPro, gsIsRelease, gsNikon, gsNikonD850, gsConnected, gsWorkflowHDR, gsTriggerWeb, gsHasLiveView,
          gsHasInternalFlash, gsLVModeGDI, gsInLiveView, gsExpManualMode, gsSaveToCardExclusiveNot})
        manager.AddState(s);
    bool busy = false;
    for (auto _ : AState) {
        // The first argument is removed and the second added: the first pass adds gsCamBusy, the
        // second takes it away again, and so on.
        manager.RemoveAddState(busy ? gsCamBusy : gsNone, busy ? gsNone : gsCamBusy);
        busy = !busy;
        manager.Refresh();
    }
}
BENCHMARK(BM_FullRefresh)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which picks the platform plugin; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

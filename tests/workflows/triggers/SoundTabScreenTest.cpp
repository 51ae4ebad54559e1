// The sound tab on a real X server (Xvfb) while tones play into the test microphone: the
// gauge's painted fill follows the level.
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "tests/support/AudioPipe.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/WaitFor.h"
#include "tests/workflows/triggers/TriggerRig.h"
#include "workflows/triggers/brxTSoundTrigger.h"

#include <QProgressBar>
#include <QScopeGuard>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The share of the gauge's middle row painted in the highlight colour.
double FilledShare(QProgressBar *AGauge)
{
    // The whole window is grabbed and then cut to the gauge, whose corner is mapped to window
    // coordinates first.
    const QImage shot = vtest::GrabWidget(AGauge->window()).copy(
        QRect(AGauge->mapTo(AGauge->window(), QPoint(0, 0)), AGauge->size()));
    const QColor fill = AGauge->palette().color(QPalette::Highlight);
    // One row of pixels, so the count divided by the width is a share from 0 to 1.
    const QRect row(0, shot.height() / 2, shot.width(), 1);
    return double(vtest::CountPixels(shot, row, fill, 40)) / shot.width();
}

TEST(SoundTabScreen, TheGaugeFillFollowsTheLevel)
{
    vtest::AudioPipe pipe;
    if (!pipe.Ready())
        GTEST_SKIP() << pipe.Error().toStdString();
    BRXTGuiStateManager::CreateGlobal();
    // Declared before the tab and the trigger, so it runs after both are destroyed and the state
    // manager outlives them.
    const auto destroyStates = qScopeGuard([] { BRXTGuiStateManager::DestroyGlobal(); });
    BRXGuiStateManager()->AddState(gsTriggerSoundInActive);
    QWidget tab;
    tab.resize(400, 500);
    vtest::TTriggerHostDouble host;
    brxTSoundTrigger sound(host, &tab);
    const bool listening = vtest::ListenOnTestMicrophone(sound);
    ASSERT_TRUE(listening);
    tab.show();

    const struct
    {
        int FAmplitude;
        // The ranges surround the amplitude as a percentage of the 16-bit peak: 8200 / 32767 is
        // about 25, so 22 to 28 passes. The last tone is quieter than the one before, so the gauge
        // must also fall.
        int FLow, FHigh; // where the gauge settles
    } tones[] = {{8200, 22, 28}, {19700, 57, 63}, {32700, 97, 100}, {3300, 7, 13}};
    for (const auto &tone : tones) {
        ASSERT_TRUE(pipe.Write(vtest::AudioPipe::Tone(300, tone.FAmplitude)));
        // The level arrives some time after the write. No two ranges overlap, so the level left by
        // the previous tone cannot end the wait.
        ASSERT_TRUE(vtest::WaitFor([&] {
            const int level = sound.gaTriggerSoundLevel->value();
            return level >= tone.FLow && level <= tone.FHigh;
        })) << "gauge at " << sound.gaTriggerSoundLevel->value();
        const double share = FilledShare(sound.gaTriggerSoundLevel);
        // The fill is held against the gauge's own value, not the amplitude: at 25 a share from
        // 0.17 to 0.33 passes.
        EXPECT_NEAR(share, sound.gaTriggerSoundLevel->value() / 100.0, 0.08)
            << "amplitude " << tone.FAmplitude << ", gauge " << sound.gaTriggerSoundLevel->value();
    }
}

} // namespace

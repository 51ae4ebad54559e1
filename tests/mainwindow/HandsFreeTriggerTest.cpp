// The sound and motion triggers on the real main window: chosen from the Triggers menu,
// reached by the live-view frame's motion signal, stopped by another choice.

#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsCheckBox.h"
#include "mainwindow/frmmain/TfrmMain.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/workflows/triggers/TriggerRig.h"
#include "workflows/triggers/brxTMotionTrigger.h"
#include "workflows/triggers/brxTSoundTrigger.h"
#include "workflows/triggers/brxTTriggerLog.h"
#include "workflows/triggers/brxTTriggerReaction.h"

#include <QAction>
#include <QComboBox>
#include <QTimer>

namespace {

class HandsFreeTriggers : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        StartProgram();
        RunStartupTimer();
        States().DoRefresh();
    }
    void Choose(const char *AItem) { Main().MenuItem(QLatin1String(AItem))->trigger(); }
};

TEST_F(HandsFreeTriggers, TheFrameMotionSignalRunsTheMotionRule)
{
    Choose("mnuTriggersMotion");
    brxTTriggerReaction &reaction = Main().MotionTrigger()->Reaction();
    EXPECT_EQ(reaction.cbAction->count(), 81) << "the pick list is filled at the first choice";
    Q_EMIT Main().OnLiveViewMotion();
    EXPECT_EQ(reaction.memLog->Lines(), QStringList{QStringLiteral("Trigger")});
}

TEST_F(HandsFreeTriggers, ASoundRunsItsActionThroughTheDispatcher)
{
    Choose("mnuTriggersSound");
    brxTTriggerReaction &reaction = Main().SoundTrigger()->Reaction();
    ASSERT_TRUE(vtest::SelectAction(reaction.cbAction, QStringLiteral("Shoot")));
    reaction.cbActionEnable->setChecked(true);
    Main().DoTriggerSound();
    EXPECT_EQ(reaction.memLog->Lines(),
              (QStringList{"Action: Resetting...", "Action: Shoot", "Trigger"}));
    EXPECT_TRUE(reaction.tmrReset->isActive());
}

TEST_F(HandsFreeTriggers, ChoosingAnotherTriggerStopsMotionDetection)
{
    Choose("mnuTriggersMotion");
    Main().MotionTrigger()->cbTriggerMotionEnable->setChecked(true);
    EXPECT_TRUE(States().InState(gsTriggerMotionActive));
    Choose("mnuTriggersWeb");
    EXPECT_FALSE(Main().MotionTrigger()->cbTriggerMotionEnable->isChecked());
    EXPECT_TRUE(States().InState(gsTriggerMotionInActive));
    EXPECT_FALSE(States().InState(gsTriggerMotionActive));
}

} // namespace

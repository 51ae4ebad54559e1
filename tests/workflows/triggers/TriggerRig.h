#pragma once

#include "foundation/settings/TSettings.h"
#include "workflows/triggers/brxTTriggerHost.h"

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class brxTSoundTrigger;

namespace vtest {

// The main window as the triggers see it: records the actions it is asked to run.
class TTriggerHostDouble : public brxTTriggerHost
{
public:
    bool ExecuteActionId(int AId) override
    {
        Executed << AId;
        return true;
    }
    bool TriggerLiveViewEnabled() const override { return LiveView; }
    TframeLiveView *TriggerLiveViewFrame() const override { return Frame; }
    TSettings &TriggerSettings() override { return Settings; }

    QList<int> Executed;
    bool LiveView = false;
    TframeLiveView *Frame = nullptr;
    TSettings Settings;
};

// Selects the pick-list entry of an English caption; false when there is none.
bool SelectAction(QComboBox *AList, const QString &ACaption);
// Sets the sound tab up, picks the test microphone and checks "Enabled"; whether it listens.
bool ListenOnTestMicrophone(brxTSoundTrigger &ASound);

} // namespace vtest

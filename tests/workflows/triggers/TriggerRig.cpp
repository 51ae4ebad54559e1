/*
 * Works the trigger tabs' controls for tests and benches: it picks an action by caption, or
 * switches the sound trigger on with the test microphone as its device.
 */
#include "tests/workflows/triggers/TriggerRig.h"

#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "tests/support/AudioPipe.h"
#include "workflows/actions/brxActionCatalogue.h"
#include "workflows/triggers/brxTSoundTrigger.h"

#include <QComboBox>

namespace vtest {

bool SelectAction(QComboBox *AList, const QString &ACaption)
{
    QStringList captions;
    FillActionCaptions(captions);
    // The caption's place in the catalogue's list serves as the row in the combo box, so both must
    // keep the same order.
    const int index = int(captions.indexOf(ACaption));
    if (index < 0 || index >= AList->count())
        return false;
    AList->setCurrentIndex(index);
    return true;
}

bool ListenOnTestMicrophone(brxTSoundTrigger &ASound)
{
    ASound.InitSoundTriggerTab();
    ASound.cbTriggerSoundDevices->setCurrentIndex(ASound.cbTriggerSoundDevices->findText(AudioPipe::DeviceDescription()));
    ASound.cbTriggerSoundDevicesChange();
    ASound.cbTriggerSoundEnable->setChecked(true);
    return ASound.Listening();
}

} // namespace vtest

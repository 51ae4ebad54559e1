#include "tests/workflows/triggers/TriggerRig.h"

#include "workflows/actions/brxActionCatalogue.h"

#include <QComboBox>

namespace vtest {

bool SelectAction(QComboBox *AList, const QString &ACaption)
{
    QStringList captions;
    FillActionCaptions(captions);
    const int index = int(captions.indexOf(ACaption));
    if (index < 0 || index >= AList->count())
        return false;
    AList->setCurrentIndex(index);
    return true;
}

} // namespace vtest

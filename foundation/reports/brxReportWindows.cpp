/*
 * Passes a failed report's message to a dialog, under a translated "Error" heading.
 */
#include "foundation/reports/brxReportWindows.h"

#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"

void ShowReportError(const QString &AMessage)
{
    DlgShowMessage({TranslateText(QStringLiteral("Error")), AMessage});
}

/*
 * Sets up the shared input box for free text, with an optional length limit and file name check.
 */
#include "foundation/dialogs/TfrmInputBoxString.h"

#include "foundation/dialogs/brxTFileNameValidator.h"
#include "foundation/widgets/TsEdit.h"

TfrmInputBoxString::TfrmInputBoxString(const QStringList &ALines, const QRect &ACallerRect, int AMaxLength,
                                       const QString &AText, bool AFileNameRestrictions, QWidget *AParent)
    : brxTInputBox(QStringLiteral("frmInputBoxString"), ALines, AParent),
      FileNameRestrictions(AFileNameRestrictions)
{
    if (FileNameRestrictions)
        txtMsg->setValidator(new brxTFileNameValidator(txtMsg));
    // Zero or less sets no limit of its own.
    if (AMaxLength > 0)
        txtMsg->setMaxLength(AMaxLength);
    txtMsg->setText(AText);
    // A limit of 20 characters asks for a width of 120 pixels.
    FinishLayout(ACallerRect, PixelsPerCharacter * AMaxLength);
}

bool TfrmInputBoxString::AcceptText(const QString &ATrimmed)
{
    // A blank entry arrives here trimmed to nothing; refusing it leaves FText as it was.
    if (ATrimmed.isEmpty())
        return false;
    FText = ATrimmed;
    return true;
}

/*
 * Sets up the shared input box for a whole number that starts at AVal.
 */
#include "foundation/dialogs/TfrmInputBoxInteger.h"

#include "foundation/delphi/DelphiNumberText.h"

TfrmInputBoxInteger::TfrmInputBoxInteger(const QStringList &ALines, const QRect &ACallerRect, int AMinVal,
                                         int AMaxVal, int AVal, QWidget *AParent)
    : brxTInputBox(QStringLiteral("frmInputBoxInteger"), ALines, AParent), FVal(AVal), FMinVal(AMinVal),
      FMaxVal(AMaxVal)
{
    // The pattern also matches an emptied edit, so AcceptText has to judge that case as well.
    SetUpNumberEdit(QStringLiteral("[0-9]*"), QString::number(AVal));
    FinishLayout(ACallerRect, 0);
}

bool TfrmInputBoxInteger::AcceptText(const QString &ATrimmed)
{
    return AcceptNumber(ATrimmed, FMinVal, FMaxVal, delphi::StrToInt, FVal);
}

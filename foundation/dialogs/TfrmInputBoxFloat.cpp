/*
 * Sets up the shared input box for a decimal number that starts at AVal.
 */
#include "foundation/dialogs/TfrmInputBoxFloat.h"

#include "foundation/delphi/DelphiNumberText.h"

TfrmInputBoxFloat::TfrmInputBoxFloat(const QStringList &ALines, const QRect &ACallerRect, double AMinVal,
                                     double AMaxVal, double AVal, QWidget *AParent)
    : brxTInputBox(QStringLiteral("frmInputBoxFloat"), ALines, AParent), FVal(AVal), FMinVal(AMinVal),
      FMaxVal(AMaxVal)
{
    // The pattern alone also matches "1.2.3" and empty text; AcceptText decides whether the text
    // is a number.
    SetUpNumberEdit(QStringLiteral("[0-9.]*"), delphi::FloatToStr(AVal));
    FinishLayout(ACallerRect, 0);
}

bool TfrmInputBoxFloat::AcceptText(const QString &ATrimmed)
{
    return AcceptNumber(ATrimmed, FMinVal, FMaxVal, delphi::StrToFloat, FVal);
}

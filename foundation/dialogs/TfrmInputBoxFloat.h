#pragma once

#include "foundation/dialogs/brxTInputBox.h"

// Asks for a number from FMinVal to FMaxVal (both included): digits and "." only, at most
// eight characters, read with "." as the decimal point whatever the locale. Ok keeps the
// box open until the number lies in the range.
class TfrmInputBoxFloat : public brxTInputBox
{
    Q_OBJECT

public:
    TfrmInputBoxFloat(const QStringList &ALines, const QRect &ACallerRect, double AMinVal, double AMaxVal,
                      double AVal, QWidget *AParent = nullptr);

    double FVal;
    const double FMinVal;
    const double FMaxVal;

protected:
    bool AcceptText(const QString &ATrimmed) override;
};

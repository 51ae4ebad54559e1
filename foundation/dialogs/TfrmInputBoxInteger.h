#pragma once

#include "foundation/dialogs/brxTInputBox.h"

// Asks for a whole number from FMinVal to FMaxVal (both included): digits only, at most
// eight of them. Ok keeps the box open until the number lies in the range.
class TfrmInputBoxInteger : public brxTInputBox
{
    Q_OBJECT

public:
    TfrmInputBoxInteger(const QStringList &ALines, const QRect &ACallerRect, int AMinVal, int AMaxVal,
                        int AVal, QWidget *AParent = nullptr);

    int FVal;
    const int FMinVal;
    const int FMaxVal;

protected:
    bool AcceptText(const QString &ATrimmed) override;
};

#pragma once

#include "foundation/dialogs/brxTInputBox.h"

// Asks for a text of at most AMaxLength characters. Ok needs text that is not blank; the
// answer is trimmed. With FileNameRestrictions the characters a file name may not hold
// cannot be typed, pasted or dropped into it.
class TfrmInputBoxString : public brxTInputBox
{
    Q_OBJECT

public:
    // Each allowed character widens the box to at least this many pixels.
    static constexpr int PixelsPerCharacter = 6;

    TfrmInputBoxString(const QStringList &ALines, const QRect &ACallerRect, int AMaxLength,
                       const QString &AText, bool AFileNameRestrictions, QWidget *AParent = nullptr);

    // The trimmed text accepted by Ok.
    QString Text() const { return FText; }

    const bool FileNameRestrictions;

protected:
    bool AcceptText(const QString &ATrimmed) override;

private:
    QString FText;
};

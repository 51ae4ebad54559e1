#pragma once

#include "foundation/delphi/DelphiErrors.h"

#include <QDialog>
#include <QRect>
#include <QStringList>

class QVBoxLayout;
class TsButton;
class TsEdit;

// The layout and behaviour the three input boxes share: the lines above the edit txtMsg,
// and below it Cancel (left, also Esc) and Ok (right, also Enter). Ok closes the box only
// when the subclass accepts the trimmed text; closing it any other way cancels.
class brxTInputBox : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MinWidth = 200;
    static constexpr int MinHeight = 96;

    TsEdit *txtMsg;
    TsButton *btnCancel;
    TsButton *btnOk;

protected:
    // AFormName: the box's component name; ALines[0] is the caption, the others the lines.
    brxTInputBox(const QString &AFormName, const QStringList &ALines, QWidget *AParent);

    // Sizes the box (the widest line plus the margins, at least AMinWidth) and centres it
    // on ACallerRect. The subclass calls it once the edit is set up.
    void FinishLayout(const QRect &ACallerRect, int AMinWidth);
    int WidestLine() const { return FWidestLine; }

    // Takes the trimmed text as the answer; false keeps the box open.
    virtual bool AcceptText(const QString &ATrimmed) = 0;
    // The number boxes: the user types at most NumberMaxLength characters of APattern (a
    // regular expression of the characters allowed); the box starts with the whole of AText
    // (a larger starting value is not cut), the caret at its end.
    static constexpr int NumberMaxLength = 8;
    void SetUpNumberEdit(const QString &APattern, const QString &AText);

    // Ok of a number box: text that is not empty, converts and lies within AMin..AMax
    // (both included) becomes AValue. Text that does not convert (it can be pasted) is
    // reported and the box stays open.
    template <class T, class TConvert>
    bool AcceptNumber(const QString &ATrimmed, T AMin, T AMax, TConvert AConvert, T &AValue)
    {
        if (ATrimmed.isEmpty())
            return false;
        T value{};
        try {
            value = AConvert(ATrimmed);
        } catch (const delphi::EConvertError &error) {
            ShowConversionError(QString::fromUtf8(error.what()));
            return false;
        }
        if (value < AMin || value > AMax)
            return false;
        AValue = value;
        return true;
    }

private:
    void OkClick();
    // Tells the user that the text is no number, through the dialog service.
    void ShowConversionError(const QString &AMessage);

    int FWidestLine = 0;
};

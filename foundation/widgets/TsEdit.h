#pragma once

#include <QLineEdit>

// The skinned edit box. Its caption is the QLabel bound to it as buddy.
//
// A typing limit bounds what the user types, pastes or drops, never what the program puts
// there: text set with SetProgramText (a scanned id, a grid row, a stored value) is shown
// whole, and while it is longer than the limit the user can only shorten it, until it fits.
// (Qt's own maximum length cuts program text too.)
class TsEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TsEdit(QWidget *AParent = nullptr);
    explicit TsEdit(const QString &AText, QWidget *AParent = nullptr);

    // 0: no limit of its own (a maximum set with setMaxLength is left alone).
    int TypingLimit() const { return FTypingLimit; }
    void SetTypingLimit(int ALimit);
    // Sets text the program chose, whole whatever the typing limit.
    void SetProgramText(const QString &AText);

private:
    // The most the box takes now: the limit, or the longer text the program left there.
    void FitMaxLength();

    int FTypingLimit = 0;
};

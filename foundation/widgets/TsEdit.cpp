#include "foundation/widgets/TsEdit.h"

#include <algorithm>

TsEdit::TsEdit(QWidget *AParent) : QLineEdit(AParent)
{
    connect(this, &QLineEdit::textEdited, this, &TsEdit::FitMaxLength);
}

TsEdit::TsEdit(const QString &AText, QWidget *AParent) : TsEdit(AParent)
{
    setText(AText);
}

void TsEdit::SetTypingLimit(int ALimit)
{
    FTypingLimit = std::max(ALimit, 0);
    FitMaxLength();
}

void TsEdit::SetProgramText(const QString &AText)
{
    if (FTypingLimit > 0)
        setMaxLength(std::max(FTypingLimit, static_cast<int>(AText.size())));
    setText(AText);
}

void TsEdit::FitMaxLength()
{
    if (FTypingLimit <= 0)
        return; // a maximum set through QLineEdit stays as it was set
    const int wanted = std::max(FTypingLimit, static_cast<int>(text().size()));
    if (maxLength() == wanted)
        return;
    // Qt re-sets the text when the maximum changes, which moves the caret to the end.
    const int cursor = cursorPosition();
    const int selectionStart = this->selectionStart();
    const int selectionLength = static_cast<int>(selectedText().size());
    setMaxLength(wanted);
    if (selectionStart >= 0 && selectionLength > 0)
        setSelection(selectionStart, selectionLength);
    else
        setCursorPosition(cursor);
}

#pragma once

#include <QValidator>

// Keeps the characters a file name may not hold (IsFileNameSpecialChar) out of an edit
// box, however they arrive: typed ones are ignored, and pasted or dropped text is taken
// without them. Callers build folder and file names from the answer.
class brxTFileNameValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &AInput, int &APosition) const override;
};

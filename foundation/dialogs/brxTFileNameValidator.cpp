/*
 * Filters the text in place and answers Acceptable in every case, so the edit box takes the
 * cleaned text instead of refusing the whole change.
 */
#include "foundation/dialogs/brxTFileNameValidator.h"

#include "foundation/utils/brxUtils.h"

QValidator::State brxTFileNameValidator::validate(QString &AInput, int &APosition) const
{
    QString kept;
    kept.reserve(AInput.size());
    // Each character dropped before the caret pulls it back by one: if the second of three is
    // dropped, caret 2 becomes 1.
    int position = APosition;
    for (int i = 0; i < AInput.size(); ++i) {
        if (!IsFileNameSpecialChar(AInput.at(i)))
            kept.append(AInput.at(i));
        else if (i < APosition)
            --position;
    }
    AInput = kept;
    APosition = position;
    return Acceptable;
}

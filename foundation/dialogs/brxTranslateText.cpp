/*
 * Asks for the store at each call, so a store created later is used at once.
 */
#include "foundation/dialogs/brxTranslateText.h"

#include "foundation/translation/brxTDBTranslation.h"

QString TranslateText(const QString &AEnglish)
{
    brxTDBTranslation *translation = brxDBTranslation();
    return translation ? translation->Translate(AEnglish) : AEnglish;
}

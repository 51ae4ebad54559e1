/*
 * Each entry works on the text its predecessors left, so a later token inside an inserted value
 * expands too.
 */
#include "catalogue/storage/brxTTokenExpander.h"

void brxTTokenExpander::Expand(QString &AText, const std::vector<brxTNameToken> &ATokens)
{
    for (const brxTNameToken &token : ATokens)
        if (token.FAnyCase ? AText.contains(token.FToken, Qt::CaseInsensitive) : Present(AText, token.FToken))
            Replace(AText, token.FToken, token.FValue());
}

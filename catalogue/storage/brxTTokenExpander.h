#pragma once

#include <QString>

#include <functional>
#include <vector>

// One name token ("@BID", "@ASK1", ...) and where its value comes from. The value is
// asked for only when the token is expanded, so a provider may tidy its stored value on
// the way (the batch values are sanitised in place that way).
struct brxTNameToken
{
    QString FToken;
    std::function<QString()> FValue;
    // Ask tokens are matched in any letter case; every other token only expands when it
    // occurs in upper case, and then every occurrence goes, whatever its case.
    bool FAnyCase = false;
};

// Expands a table of name tokens in a text, in the order of the table.
class brxTTokenExpander
{
public:
    // The presence test of a token: its upper-case spelling occurs in the text.
    static bool Present(const QString &AText, const QString &AToken)
    {
        return AText.contains(AToken, Qt::CaseSensitive);
    }
    // Replaces every occurrence of the token without regard to letter case.
    static void Replace(QString &AText, const QString &AToken, const QString &AValue)
    {
        AText.replace(AToken, AValue, Qt::CaseInsensitive);
    }
    static void Expand(QString &AText, const std::vector<brxTNameToken> &ATokens);
};

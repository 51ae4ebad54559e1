#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The search of the batch Data grid as a condition added to the grid's statement, the
// search text always a bound value, never part of the statement text.
//
// Internal source: a row passes when its upper-cased BID matches the upper-cased search
// text as a whole with LIKE (the user may type % and _ himself), or one of its upper-cased
// descriptions contains it anywhere. External source: BID or a description contains the
// upper-cased text, by the external database's own LIKE and case rules.
class brxTBatchSearchFilter
{
public:
    // Longer search texts are cut: the pattern must fit the columns it is compared with.
    static constexpr int MaxSearchLength = 250;

    struct TStatement
    {
        QString FSql;
        QVariantMap FParams; // the search values only; the statement's own keep theirs
    };

    // AStatement: the grid's statement; ASearch: the user's text (not blank).
    static TStatement Internal(const QString &AStatement, const QString &ASearch);
    // AColumns: the columns the statement returns; only BID and BD1 to BD9 among them are
    // searched. A plain statement gets the condition in its WHERE clause (aliases become
    // the expressions they name); any other is searched as a derived table.
    static TStatement External(const QString &AStatement, const QString &ASearch, const QStringList &AColumns);

    // The expression a select-list item names its column after: "ID AS BID" gives "ID".
    static QString ItemExpression(const QString &AItem);
    // The search text as the filter uses it: trimmed, upper case, cut to MaxSearchLength.
    static QString SearchValue(const QString &ASearch);
};

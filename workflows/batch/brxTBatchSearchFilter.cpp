/*
 * Builds the SQL and the bound values that narrow a grid statement to the rows matching a search
 * text. Internal and External each collect LIKE terms and join them with OR; the condition then
 * goes into the WHERE clause through WithCondition, or around the whole statement through
 * AsDerivedTable. The search text travels only in FParams, so the caller must bind those values
 * together with the statement's own. Nothing is kept between calls.
 */
#include "workflows/batch/brxTBatchSearchFilter.h"

#include "platform/dataset/brxTSqlStatement.h"
#include "workflows/batch/brxTBatchRow.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The prefix keeps these names apart from the statement's own parameters, such as JOB; with a
// shared name, one value would replace the other when the caller merges the two maps.
const QString BidParam = QStringLiteral("BRX_SEARCH_BID");
const QString TextParam = QStringLiteral("BRX_SEARCH_TEXT");

// BID, BD1 .. BD9: the searched columns.
QStringList SearchedColumns()
{
    // Drops the leading JOB, so this depends on the order of ColumnNames.
    return brxTBatchRow::ColumnNames().mid(1);
}

// The rows of a whole statement, searched as a derived table. Line breaks keep a comment at
// the statement's end from swallowing what follows.
QString AsDerivedTable(QString AStatement, const QString &ACondition)
{
    AStatement = AStatement.trimmed();
    // A semicolon inside the parentheses would end the statement too early. Trimming after each
    // cut also handles "; ;", where a blank stands between two of them.
    while (AStatement.endsWith(QLatin1Char(';')))
        AStatement = AStatement.chopped(1).trimmed();
    return QStringLiteral("SELECT * FROM (\n") + AStatement + QStringLiteral("\n) BRX_SEARCH WHERE ") + ACondition;
}

// The statement with ACondition added to its WHERE clause; a statement that cannot be split
// is searched as a derived table.
QString WithCondition(const QString &AStatement, const QString &ACondition)
{
    const brxTSqlStatement statement = brxTSqlStatement::Parse(AStatement);
    if (!statement.IsSplittable())
        return AsDerivedTable(AStatement, ACondition);
    QString sql = QStringLiteral("SELECT ") + statement.SelectList() + QStringLiteral(" FROM ") + statement.Source();
    // The parentheses hold an OR in the existing condition together: "A OR B" becomes "(A OR B)
    // AND (search)". Without them, a row meeting A would pass whatever the search says.
    sql += statement.Where().isEmpty() ? QStringLiteral(" WHERE ") + ACondition
                                       : QStringLiteral(" WHERE (") + statement.Where() + QStringLiteral(") AND ") +
                                             ACondition;
    if (!statement.OrderBy().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + statement.OrderBy();
    return sql;
}

QString Any(const QStringList &ATerms)
{
    return QLatin1Char('(') + ATerms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// A column selected as a bare NULL, as in "NULL AS BD3", has no text to match and gets no term. An
// expression that merely contains NULL does not count as one.
bool IsNullLiteral(const QString &AExpression)
{
    return AExpression.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString brxTBatchSearchFilter::SearchValue(const QString &ASearch)
{
    // The cut comes last because upper-casing can lengthen a text ("ß" becomes "SS") and blanks at
    // the ends must not use up the limit.
    return ASearch.trimmed().toUpper().left(MaxSearchLength);
}

QString brxTBatchSearchFilter::ItemExpression(const QString &AItem)
{
    const QString item = AItem.trimmed();
    const QString name = brxTSqlStatement::ItemColumnName(item);
    // Splits an item into its expression and a trailing name, with or without AS: "UPPER(ID) AS
    // BID" and "UPPER(ID) BID" both give "UPPER(ID)" and "BID". The dot also matches line breaks,
    // since an item may run over several lines.
    static const QRegularExpression alias(QStringLiteral("^(.*?)\\s+(?:AS\\s+)?(\"(?:[^\"]|\"\")+\"|[A-Za-z_][A-Za-z0-9_$]*)$"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = alias.match(item);
    if (match.hasMatch() && !name.isEmpty()) {
        QString aliasName = match.captured(2);
        if (aliasName.startsWith(QLatin1Char('"')))
            aliasName = aliasName.mid(1, aliasName.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        // An expression such as "CASE WHEN A = 1 THEN B END" ends in a bare word too. The split
        // therefore counts only when that word is the column name the parser reports; otherwise
        // the whole item is the expression.
        if (aliasName.compare(name, Qt::CaseInsensitive) == 0)
            return match.captured(1).trimmed();
    }
    return item;
}

brxTBatchSearchFilter::TStatement brxTBatchSearchFilter::Internal(const QString &AStatement, const QString &ASearch)
{
    const QString value = SearchValue(ASearch);
    // For the search "ab1" the BID term is bound to "AB1" and the description terms share the one
    // value "%AB1%".
    QStringList terms{QStringLiteral("UPPER(BID) LIKE :") + BidParam};
    for (int i = 0; i < brxTBatchRow::DescCount; ++i)
        terms << QStringLiteral("UPPER(%1) LIKE :%2").arg(brxTBatchRow::DescColumn(i), TextParam);
    return {WithCondition(AStatement, Any(terms)),
            {{BidParam, value}, {TextParam, QLatin1Char('%') + value + QLatin1Char('%')}}};
}

brxTBatchSearchFilter::TStatement brxTBatchSearchFilter::External(const QString &AStatement, const QString &ASearch,
                                                                  const QStringList &AColumns)
{
    const QString value = SearchValue(ASearch);
    const brxTSqlStatement statement = brxTSqlStatement::Parse(AStatement);
    const QStringList items = statement.IsSplittable() ? statement.SelectItems() : QStringList();
    // An item ending in "*" does not tell which columns it stands for, so no expression can be
    // found for them. Such a statement is wrapped and searched by its result columns, like one
    // that cannot be split.
    const bool plain = !items.isEmpty() && std::none_of(items.cbegin(), items.cend(), [](const QString &AItem) {
        return AItem.endsWith(QLatin1Char('*'));
    });
    QStringList terms;
    for (const QString &column : SearchedColumns()) {
        if (!AColumns.contains(column, Qt::CaseInsensitive))
            continue;
        QString expression = column;
        if (plain) {
            const auto item = std::find_if(items.cbegin(), items.cend(), [&column](const QString &AItem) {
                return brxTSqlStatement::ItemColumnName(AItem).compare(column, Qt::CaseInsensitive) == 0;
            });
            if (item == items.cend())
                continue;
            // A WHERE clause cannot refer to a select-list alias, so "ID AS BID" has to be
            // searched as "ID LIKE :BRX_SEARCH_TEXT". Around a derived table the column name
            // itself is valid.
            expression = ItemExpression(*item);
        }
        if (!IsNullLiteral(expression))
            terms << expression + QStringLiteral(" LIKE :") + TextParam;
    }
    if (terms.isEmpty())
        terms << QStringLiteral("1 = 0"); // nothing to search in: nothing passes
    const QString condition = Any(terms);
    const QString sql = plain ? WithCondition(AStatement, condition) : AsDerivedTable(AStatement, condition);
    return {sql, {{TextParam, QLatin1Char('%') + value + QLatin1Char('%')}}};
}

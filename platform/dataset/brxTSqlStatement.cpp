/*
 * Cuts SQL text into tokens with one small scanner, on which splitting, parameter binding and
 * column naming all rest. Because the scanner knows quotes, comments and parenthesis depth, a
 * comma, keyword or colon inside them is not mistaken for part of the outer statement. Parse()
 * drops comments and then Split() looks for the clauses; a statement it cannot split keeps its
 * text and reports itself as not splittable. The static methods need no parsed object and scan
 * whatever text they are given.
 */
#include "platform/dataset/brxTSqlStatement.h"

#include <QRegularExpression>

#include <vector>

namespace {

// One piece of statement text as the scanner sees it.
struct TToken
{
    enum TKind
    {
        Word,      // keyword or identifier
        Param,     // ":NAME"
        Quoted,    // '...' or "..."
        Comment,   // -- ... or /* ... */
        Space,
        Symbol     // anything else, one character
    };

    TKind FKind = Symbol;
    qsizetype FStart = 0;
    qsizetype FLength = 0;
    int FDepth = 0; // parentheses open before it
};

bool IsWordStart(QChar AChar)
{
    return AChar.isLetter() || AChar == QLatin1Char('_');
}

bool IsWordChar(QChar AChar)
{
    return AChar.isLetterOrNumber() || AChar == QLatin1Char('_') || AChar == QLatin1Char('$');
}

// The tokens cover the text without gaps or overlaps, so joining them gives the input back;
// Parse() and Bind() depend on that. Each branch moves i forward by at least one character, which
// ends the loop. A quote or block comment that is never closed runs to the end of the text.
std::vector<TToken> Scan(const QString &ASql)
{
    std::vector<TToken> tokens;
    const qsizetype n = ASql.size();
    int depth = 0;
    qsizetype i = 0;
    while (i < n) {
        TToken token;
        token.FStart = i;
        const QChar c = ASql[i];
        if (c.isSpace()) {
            token.FKind = TToken::Space;
            while (i < n && ASql[i].isSpace())
                ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            token.FKind = TToken::Quoted;
            ++i;
            while (i < n) {
                if (ASql[i] == c) {
                    if (i + 1 < n && ASql[i + 1] == c) { // a doubled quote stays inside
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == QLatin1Char('-') && i + 1 < n && ASql[i + 1] == QLatin1Char('-')) {
            token.FKind = TToken::Comment;
            while (i < n && ASql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && ASql[i + 1] == QLatin1Char('*')) {
            token.FKind = TToken::Comment;
            const qsizetype end = ASql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && IsWordStart(ASql[i + 1])) {
            // A colon starts a parameter only before a letter or underscore; before a digit or a
            // space it stays a symbol and is copied as it is.
            token.FKind = TToken::Param;
            ++i;
            while (i < n && IsWordChar(ASql[i]))
                ++i;
        } else if (IsWordStart(c)) {
            token.FKind = TToken::Word;
            while (i < n && IsWordChar(ASql[i]))
                ++i;
        } else {
            token.FKind = TToken::Symbol;
            ++i;
            // A closing parenthesis lowers the depth before it is stored and an opening one raises
            // it afterwards, so both carry the depth outside the pair: "(A)" gives 0, 1, 0. A
            // stray ")" leaves the depth at 0 rather than below it.
            if (c == QLatin1Char(')'))
                depth = std::max(0, depth - 1);
        }
        token.FLength = i - token.FStart;
        token.FDepth = depth;
        if (token.FKind == TToken::Symbol && c == QLatin1Char('('))
            ++depth;
        tokens.push_back(token);
    }
    return tokens;
}

// Upper-cased text for keyword comparison; other kinds of token give an empty string, which equals
// no keyword.
QString WordOf(const QString &ASql, const TToken &AToken)
{
    return AToken.FKind == TToken::Word ? ASql.mid(AToken.FStart, AToken.FLength).toUpper() : QString();
}

// Splits at top-level commas and trims the pieces; empty text gives no items.
QStringList SplitTopLevel(const QString &AText)
{
    QStringList items;
    if (AText.trimmed().isEmpty())
        return items;
    qsizetype from = 0;
    // In "COALESCE(A, B), C" the first comma has depth 1 and is skipped, the second has depth 0
    // and cuts, giving two items. A trailing comma leaves an empty last item.
    for (const TToken &token : Scan(AText)) {
        if (token.FKind == TToken::Symbol && token.FDepth == 0 && AText[token.FStart] == QLatin1Char(',')) {
            items << AText.mid(from, token.FStart - from).trimmed();
            from = token.FStart + 1;
        }
    }
    items << AText.mid(from).trimmed();
    return items;
}

} // namespace

brxTSqlStatement brxTSqlStatement::Parse(const QString &ASql)
{
    brxTSqlStatement result;
    result.FText = ASql;
    // The parts are joined again into other statements: a comment at the end of one would
    // swallow what follows it, so comments go.
    QString text;
    for (const TToken &token : Scan(ASql))
        text += token.FKind == TToken::Comment ? QStringLiteral(" ") : ASql.mid(token.FStart, token.FLength);
    result.Split(text);
    return result;
}

// Works on the default-constructed object from Parse(). Each early return leaves FSplittable
// false, possibly with some parts already filled, so the parts are complete only when that flag is
// true.
void brxTSqlStatement::Split(const QString &ASql)
{
    brxTSqlStatement &result = *this;
    const std::vector<TToken> tokens = Scan(ASql);

    // The top-level words that start a clause, with where they start.
    struct TClause
    {
        QString FWord;
        qsizetype FStart;
        qsizetype FBodyStart;
    };
    std::vector<TClause> clauses;
    bool firstWord = true;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const TToken &token = tokens[t];
        if (token.FKind != TToken::Word || token.FDepth != 0)
            continue;
        const QString word = WordOf(ASql, token);
        // The first top-level word decides: anything but SELECT, such as UPDATE or a leading WITH,
        // ends here with IsSelect() false.
        if (firstWord) {
            firstWord = false;
            if (word != QLatin1String("SELECT"))
                return;
            result.FSelect = true;
            clauses.push_back({word, token.FStart, token.FStart + token.FLength});
            continue;
        }
        // Words that the dataset cannot split on are listed too, because finding them is what gets
        // the statement refused below. Were UNION missing, "WHERE A = 1 UNION SELECT ..." would
        // put the union into the condition. Quoted names and words in sub-selects never reach this
        // test.
        static const QStringList keywords = {QStringLiteral("SELECT"), QStringLiteral("FROM"),
                                             QStringLiteral("WHERE"),  QStringLiteral("GROUP"),
                                             QStringLiteral("HAVING"), QStringLiteral("ORDER"),
                                             QStringLiteral("UNION"),  QStringLiteral("PLAN"),
                                             QStringLiteral("ROWS"),   QStringLiteral("FOR"),
                                             QStringLiteral("WITH"),   QStringLiteral("FIRST"),
                                             QStringLiteral("SKIP"),   QStringLiteral("DISTINCT"),
                                             QStringLiteral("LIMIT"),  QStringLiteral("OFFSET"),
                                             QStringLiteral("FETCH"),  QStringLiteral("EXCEPT"),
                                             QStringLiteral("INTERSECT")};
        if (!keywords.contains(word))
            continue;
        qsizetype bodyStart = token.FStart + token.FLength;
        if (word == QLatin1String("ORDER") || word == QLatin1String("GROUP")) {
            // The clause body starts after "BY".
            for (std::size_t u = t + 1; u < tokens.size(); ++u) {
                if (tokens[u].FKind == TToken::Space || tokens[u].FKind == TToken::Comment)
                    continue;
                if (WordOf(ASql, tokens[u]) == QLatin1String("BY"))
                    bodyStart = tokens[u].FStart + tokens[u].FLength;
                break;
            }
        }
        clauses.push_back({word, token.FStart, bodyStart});
    }
    if (!result.FSelect)
        return;

    // A clause's text runs from its body start to the next clause's keyword, or to the end of the
    // statement for the last one.
    auto body = [&](std::size_t AIndex) {
        const qsizetype end = AIndex + 1 < clauses.size() ? clauses[AIndex + 1].FStart : ASql.size();
        return ASql.mid(clauses[AIndex].FBodyStart, end - clauses[AIndex].FBodyStart).trimmed();
    };
    // SELECT, FROM, then optionally WHERE, then optionally ORDER, each at most once.
    static const QStringList order = {QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"),
                                      QStringLiteral("ORDER")};
    // The positions must rise strictly. SELECT, FROM, ORDER gives 0, 1, 3 and passes; WHERE after
    // ORDER gives 2 after 3 and fails, as does a repeated clause. A word outside the list gives
    // -1, which is never above last.
    int last = -1;
    for (std::size_t c = 0; c < clauses.size(); ++c) {
        const int position = int(order.indexOf(clauses[c].FWord));
        if (position <= last)
            return; // an unsupported clause, or one out of place
        // Rising order alone would let "SELECT 1 WHERE ..." through as 0, 2; the second clause has
        // to be FROM.
        if ((c == 0 && position != 0) || (c == 1 && position != 1))
            return;
        last = position;
        switch (position) {
        case 0: result.FSelectList = body(c); break;
        case 1: result.FSource = body(c); break;
        case 2: result.FWhere = body(c); break;
        case 3: result.FOrderBy = body(c); break;
        }
    }
    // A lone "SELECT 1" gets this far with an empty source, and derived statements need both
    // parts.
    result.FSplittable = !result.FSelectList.isEmpty() && !result.FSource.isEmpty();
    return;
}

QStringList brxTSqlStatement::SelectItems() const
{
    return SplitTopLevel(FSelectList);
}

QStringList brxTSqlStatement::OrderItems() const
{
    return SplitTopLevel(FOrderBy);
}

QString brxTSqlStatement::SingleTable() const
{
    // Matches one name with an optional alias, so "IMAGE AS I" gives IMAGE, while a comma, a
    // sub-select or a full join has too much text to match.
    static const QRegularExpression single(
        QStringLiteral("^([A-Za-z][A-Za-z0-9_$]*)(\\s+(AS\\s+)?[A-Za-z][A-Za-z0-9_$]*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = single.match(FSource.trimmed());
    if (!match.hasMatch())
        return {};
    static const QStringList notAlias = {QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("INNER"),
                                         QStringLiteral("NATURAL")};
    // The last word of the second group is the alias with any AS dropped, empty when there is
    // none. A join word in that place means the source is not a single table.
    const QString alias = match.captured(2).trimmed().section(QRegularExpression(QStringLiteral("\\s+")), -1);
    if (notAlias.contains(alias.toUpper()))
        return {};
    return match.captured(1);
}

// A colon inside quotes or a comment is not a parameter: "X = ':A' AND Y = :B" gives only B.
QStringList brxTSqlStatement::ParamNames(const QString &ASql)
{
    QStringList names;
    for (const TToken &token : Scan(ASql)) {
        if (token.FKind == TToken::Param)
            names << ASql.mid(token.FStart + 1, token.FLength - 1);
    }
    return names;
}

// "A = :X OR B = :X" becomes "A = ? OR B = ?" with the value of X twice. When a parameter is
// missing, both outputs hold just what came before it and must not be run.
bool brxTSqlStatement::Bind(const QString &ASql, const QVariantMap &AParams, QString &APositional,
                            QVariantList &AValues, QString *AMissing)
{
    APositional.clear();
    AValues.clear();
    APositional.reserve(ASql.size());
    for (const TToken &token : Scan(ASql)) {
        if (token.FKind != TToken::Param) {
            APositional += QStringView(ASql).mid(token.FStart, token.FLength);
            continue;
        }
        const QString name = ASql.mid(token.FStart + 1, token.FLength - 1);
        // Names compare without regard to case, as the engines treat unquoted identifiers.
        auto found = AParams.constFind(name);
        // An exact match wins; otherwise the first key in the map's order that differs only in
        // case is taken.
        if (found == AParams.cend()) {
            for (auto it = AParams.cbegin(); it != AParams.cend(); ++it) {
                if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                    found = it;
                    break;
                }
            }
        }
        if (found == AParams.cend()) {
            if (AMissing)
                *AMissing = name;
            return false;
        }
        APositional += QLatin1Char('?');
        AValues << found.value();
    }
    return true;
}

QString brxTSqlStatement::ItemColumnName(const QString &AItem)
{
    const std::vector<TToken> tokens = Scan(AItem);
    // The last significant token names the column when it is a word or a quoted identifier
    // at the top level: "expr AS X", "expr X", "T.X", "X".
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        if (it->FKind == TToken::Space || it->FKind == TToken::Comment)
            continue;
        const QString text = AItem.mid(it->FStart, it->FLength);
        if (it->FKind == TToken::Word && it->FDepth == 0)
            return text.toUpper();
        // Unquoted names are upper-cased, quoted ones keep their case and lose the outer quotes,
        // with doubled quotes made single. Text in single quotes is a literal and names nothing.
        if (it->FKind == TToken::Quoted && text.startsWith(QLatin1Char('"')))
            return text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        // "COUNT(*)" ends in a parenthesis and so has no name; looking further back would pick a
        // word out of the expression.
        return {};
    }
    return {};
}

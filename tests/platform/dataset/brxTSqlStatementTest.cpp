/*
 * Tests the text-level SQL parser that decides whether a SELECT can be taken apart, names its
 * columns and table, and turns named parameters into positional ones. No database is involved:
 * statements go in as strings and the parts are compared as strings. Throughout, text inside
 * quotes, comments and parentheses must not be mistaken for clauses, separators or parameters.
 */
#include "platform/dataset/brxTSqlStatement.h"

#include <gtest/gtest.h>

namespace {

// A statement and the parts expected from it. The parts come without their keywords, and a clause
// that is absent is an empty string.
struct TSplitCase
{
    const char *FSql;
    // When false, the four parts below are not compared.
    bool FSplittable;
    const char *FSelectList;
    const char *FSource;
    const char *FWhere;
    const char *FOrderBy;
};

TEST(SqlStatement, SplitsThePlainSelectsADatasetCanPage)
{
    // The splittable cases hide keywords where they do not count: ORDER BY inside a subquery, FROM
    // inside EXTRACT(...), and both in literals, quoted names and comments. The rest are refused
    // because of a set operation, a row limit, DISTINCT, grouping, a lock clause, a missing FROM,
    // or not being a SELECT.
    const TSplitCase cases[] = {
        {"SELECT * FROM IMAGE", true, "*", "IMAGE", "", ""},
        {"select id, name from ITEM where id > :MIN order by name desc", true, "id, name", "ITEM", "id > :MIN",
         "name desc"},
        {"SELECT * FROM IMAGE WHERE SRC_PATH = :SRC_PATH AND (Lower(IPTC_CITY) LIKE :F OR X IN (SELECT Y FROM Z "
         "WHERE Q = 1 ORDER BY Y)) ORDER BY EXIF_CAPTURED",
         true, "*", "IMAGE",
         "SRC_PATH = :SRC_PATH AND (Lower(IPTC_CITY) LIKE :F OR X IN (SELECT Y FROM Z WHERE Q = 1 ORDER BY Y))",
         "EXIF_CAPTURED"},
        {"SELECT 'FROM x WHERE' AS T, \"ORDER\" FROM ITEM /* ORDER BY nothing */ -- WHERE none\n",
         true, "'FROM x WHERE' AS T, \"ORDER\"", "ITEM", "", ""},
        {"SELECT I.ID, EXTRACT(YEAR FROM I.TAKEN) FROM ITEM I JOIN TAG T ON T.ITEM_ID = I.ID", true,
         "I.ID, EXTRACT(YEAR FROM I.TAKEN)", "ITEM I JOIN TAG T ON T.ITEM_ID = I.ID", "", ""},
        {"SELECT ID FROM A UNION SELECT ID FROM B", false, "", "", "", ""},
        {"SELECT FIRST 10 * FROM ITEM", false, "", "", "", ""},
        {"SELECT DISTINCT NAME FROM ITEM", false, "", "", "", ""},
        {"SELECT NAME, COUNT(*) FROM ITEM GROUP BY NAME", false, "", "", "", ""},
        {"SELECT * FROM ITEM ORDER BY ID ROWS 5", false, "", "", "", ""},
        {"SELECT * FROM ITEM WITH LOCK", false, "", "", "", ""},
        {"EXECUTE PROCEDURE P", false, "", "", "", ""},
        {"SELECT 1", false, "", "", "", ""},
    };
    for (const TSplitCase &c : cases) {
        SCOPED_TRACE(c.FSql);
        const brxTSqlStatement statement = brxTSqlStatement::Parse(QString::fromUtf8(c.FSql));
        EXPECT_EQ(statement.IsSplittable(), c.FSplittable);
        if (!c.FSplittable)
            continue;
        EXPECT_EQ(statement.SelectList(), QString::fromUtf8(c.FSelectList));
        EXPECT_EQ(statement.Source(), QString::fromUtf8(c.FSource));
        EXPECT_EQ(statement.Where(), QString::fromUtf8(c.FWhere));
        EXPECT_EQ(statement.OrderBy(), QString::fromUtf8(c.FOrderBy));
    }
}

TEST(SqlStatement, ItemsAndTheTableTheyComeFrom)
{
    const brxTSqlStatement statement = brxTSqlStatement::Parse(
        QStringLiteral("SELECT ID, COALESCE(A, B) AS AB, I.NAME, \"Mixed\" FROM ITEM I ORDER BY AB, ID DESC"));
    // The comma inside COALESCE(A, B) does not separate items, and aliases, qualifiers and quotes
    // stay in the item text.
    EXPECT_EQ(statement.SelectItems(),
              QStringList({"ID", "COALESCE(A, B) AS AB", "I.NAME", "\"Mixed\""}));
    EXPECT_EQ(statement.OrderItems(), QStringList({"AB", "ID DESC"}));
    EXPECT_EQ(statement.SingleTable(), QStringLiteral("ITEM"));

    // The name a column has in the result: an alias wins with or without AS, a qualifier is
    // dropped, plain names become upper case and quoted ones keep theirs. An expression without an
    // alias has no name and gives an empty string.
    const struct
    {
        const char *FItem;
        const char *FName;
    } names[] = {{"ID", "ID"}, {"i.id", "ID"}, {"COALESCE(A, B) AS AB", "AB"}, {"X + 1", ""},
                 {"COUNT(*)", ""}, {"\"Mixed\"", "Mixed"}, {"NAME N", "N"}};
    for (const auto &n : names)
        EXPECT_EQ(brxTSqlStatement::ItemColumnName(QString::fromUtf8(n.FItem)), QString::fromUtf8(n.FName)) << n.FItem;

    // A join or a selectable procedure is not one table, so the name is empty.
    EXPECT_EQ(brxTSqlStatement::Parse(QStringLiteral("SELECT * FROM A JOIN B ON A.X = B.X")).SingleTable(),
              QString());
    EXPECT_EQ(brxTSqlStatement::Parse(QStringLiteral("SELECT * FROM P(:X)")).SingleTable(), QString());
}

TEST(SqlStatement, NamedParametersBecomePositionalMarkersInOrder)
{
    const QString sql = QStringLiteral(
        "SELECT * FROM T WHERE A = :Name AND B LIKE ':NOT_A_PARAM' AND C = :OTHER AND D = :NAME -- :GONE\n");
    // Names keep their spelling and repeat once per use; the ones in the literal and in the
    // comment are skipped.
    EXPECT_EQ(brxTSqlStatement::ParamNames(sql), QStringList({"Name", "OTHER", "NAME"}));

    QString positional;
    QVariantList values;
    // Values are looked up regardless of case: "NAME" serves both :Name and :NAME, and "other"
    // serves :OTHER. Each use gets its own marker and value, hence 1, "x", 1.
    ASSERT_TRUE(brxTSqlStatement::Bind(sql, {{"NAME", 1}, {"other", "x"}}, positional, values));
    EXPECT_EQ(positional,
              QStringLiteral("SELECT * FROM T WHERE A = ? AND B LIKE ':NOT_A_PARAM' AND C = ? AND D = ? -- :GONE\n"));
    EXPECT_EQ(values, QVariantList({1, "x", 1}));

    QString missing;
    // The last argument receives the name of the parameter that has no value.
    EXPECT_FALSE(brxTSqlStatement::Bind(sql, {{"NAME", 1}}, positional, values, &missing));
    EXPECT_EQ(missing, QStringLiteral("OTHER"));
}

} // namespace

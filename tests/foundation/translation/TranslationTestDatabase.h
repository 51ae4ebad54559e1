/*
 * Fills a database with a fixed list of German, Greek and Japanese translations and hands it to
 * the tests. The constructor writes the whole list through the stored procedure PR_SET_TRANS_ITEM
 * in one transaction. After that, Info() gives the class under test the path to open, while
 * Connection() and the two row counters look at the same database from the test's side, so a test
 * can compare what a store answers with what the tables hold.
 */
#pragma once

#include "platform/db/brxTDBTransaction.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <vector>

namespace vtest {

// A private translation database holding a few English texts with their translations.
class TranslationTestDatabase
{
public:
    struct TItem
    {
        const char *FLanguage;
        const char *FNative;
        const char *FTranslated;
    };

    // The texts every test starts with; the English texts are stored once each.
    static const std::vector<TItem> &Items()
    {
        // Nine entries over five English texts. The gaps matter: Greek and Japanese have only
        // "Close" and "Options", so "Size" serves as a known text without a translation there.
        static const std::vector<TItem> items{
            {"German", "Close", "Schließen"},      {"German", "Open file", "Datei öffnen"},
            {"German", "Options", "Optionen"},     {"German", "Size", "Größe"},
            {"German", "Sharpness", "Schärfe"},    {"Greek", "Close", "Κλείσιμο"},
            {"Greek", "Options", "Επιλογές"},      {"Japanese", "Close", "閉じる"},
            {"Japanese", "Options", "オプション"},
        };
        return items;
    }

    TranslationTestDatabase()
    {
        brxTDBConnection connection = FDatabase.Connection();
        // EXPECT rather than ASSERT, because the ASSERT macros return from the function and do not
        // compile in a constructor.
        EXPECT_TRUE(connection.IsOpen()) << connection.LastError().toStdString();
        brxTDBTransaction transaction(connection);
        for (const TItem &item : Items()) {
            const QVariantList outputs = connection.ExecuteProcedure(QStringLiteral("PR_SET_TRANS_ITEM"),
                                                                     {QString::fromUtf8(item.FLanguage),
                                                                      QString::fromUtf8(item.FNative),
                                                                      QString::fromUtf8(item.FTranslated)});
            EXPECT_EQ(outputs.size(), 1) << connection.LastError().toStdString();
        }
        EXPECT_TRUE(transaction.Commit());
    }

    brxTDBConnectionInfo Info() const
    {
        brxTDBConnectionInfo info;
        info.FDatabase = FDatabase.Path();
        return info;
    }
    brxTDBConnection Connection() { return FDatabase.Connection(); }

    // Rows of NATIVES holding exactly this text.
    int NativeRows(const QString &ANative)
    {
        // A count is never negative, so the -1 passed along cannot be taken for a real result.
        return Connection()
            .Scalar(QStringLiteral("SELECT COUNT(*) FROM NATIVES WHERE NATIVE = ?"), {ANative}, -1)
            .toInt();
    }
    int AllNativeRows()
    {
        return Connection().Scalar(QStringLiteral("SELECT COUNT(*) FROM NATIVES"), {}, -1).toInt();
    }

private:
    TestDatabase FDatabase{QStringLiteral("brxTranslation")};
};

} // namespace vtest

/*
 * Checks the text lookup of brxTDBTranslation in both directions, the collecting of new English
 * texts and the behavior without a database. The fixture opens stores on a seeded database, and
 * the tests compare their answers with rows counted beside the store. Collecting happens only
 * while the language is exactly "English"; other languages just fall back to the text they were
 * given. The last two tests do without the fixture and point the store at an empty folder, where
 * it has to keep answering in English.
 */
#include "foundation/translation/brxTDBTranslation.h"
#include "tests/foundation/translation/TranslationTestDatabase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using vtest::TranslationTestDatabase;

class DBTranslationTest : public ::testing::Test
{
protected:
    // Each call makes a new store on the same database, so a later store finds what an earlier one
    // committed. The check is an EXPECT because an ASSERT cannot leave a function that returns a
    // value.
    std::unique_ptr<brxTDBTranslation> Open(const QString &ALanguage)
    {
        auto store = std::make_unique<brxTDBTranslation>(ALanguage, FDatabase.Info());
        EXPECT_TRUE(store->IsConnected()) << store->LastError().toStdString();
        store->SetLanguage(ALanguage);
        return store;
    }

    // Made anew for each test, so texts collected by one test do not change the counts of another.
    TranslationTestDatabase FDatabase;
};

// Every seeded translation, read back in its own language and translated back to English.
TEST_F(DBTranslationTest, TranslationsRoundTripInEveryLanguage)
{
    for (const auto &item : TranslationTestDatabase::Items()) {
        const QString native = QString::fromUtf8(item.FNative);
        const QString translated = QString::fromUtf8(item.FTranslated);
        SCOPED_TRACE(item.FLanguage + std::string(" ") + item.FNative);
        // One store per entry, so an answer cannot come from a language that was loaded for an
        // earlier entry.
        const auto store = Open(QString::fromUtf8(item.FLanguage));
        EXPECT_FALSE(store->LanguageID().isEmpty());
        EXPECT_EQ(store->Translate(native), translated);
        // The way back gives the English text in its stored spelling, for example "Schließen" to
        // "Close".
        EXPECT_EQ(store->TranslateBack(translated), native);
        // English texts are matched without regard to case.
        EXPECT_EQ(store->Translate(native.toLower()), translated);
        EXPECT_EQ(store->Translate(native.toUpper()), translated);
    }
}

TEST_F(DBTranslationTest, TextsWithoutATranslationStayAsTheyAre)
{
    const auto store = Open(QStringLiteral("Greek"));
    // "Size" is known, but has no Greek translation; "Unheard of" is not known at all.
    EXPECT_EQ(store->Translate(QStringLiteral("Size")), QStringLiteral("Size"));
    // The store is set to Greek here, so asking for an unknown text returns it unchanged.
    EXPECT_EQ(store->Translate(QStringLiteral("Unheard of")), QStringLiteral("Unheard of"));
    EXPECT_EQ(store->TranslateBack(QStringLiteral("Unheard of")), QStringLiteral("Unheard of"));
    // A German translation is no Greek text.
    EXPECT_EQ(store->TranslateBack(QStringLiteral("Schließen")), QStringLiteral("Schließen"));
    EXPECT_EQ(store->TranslateBack(QString()), QString());
}

// A translation row whose text was left empty shows the English text, never a blank caption.
TEST_F(DBTranslationTest, EmptyTranslationsShowTheEnglishText)
{
    // Three forms of an empty translation: an empty string, blanks only and no value at all. Each
    // of them must count as missing when the store looks up the text.
    const struct
    {
        const char *FNative;
        QVariant FTranslated;
    } cases[] = {
        {"Size", QStringLiteral("")},
        {"Sharpness", QStringLiteral("   ")},
        {"Open file", QVariant()},
    };
    {
        // The inner block ends the transaction and the connection before the store is opened. The
        // rows must be committed by then, or the store would not see them and the test would pass
        // for the wrong reason.
        brxTDBConnection connection = FDatabase.Connection();
        brxTDBTransaction transaction(connection);
        for (const auto &item : cases) {
            EXPECT_EQ(connection
                          .ExecuteProcedure(
                              QStringLiteral("PR_SET_TRANS_ITEM"),
                              {QStringLiteral("Greek"), QString::fromUtf8(item.FNative), item.FTranslated})
                          .size(),
                      1)
                << connection.LastError().toStdString();
        }
        // Without the committed rows the checks below would prove nothing, so a failure ends the
        // test here.
        ASSERT_TRUE(transaction.Commit());
    }
    const auto store = Open(QStringLiteral("Greek"));
    for (const auto &item : cases)
        EXPECT_EQ(store->Translate(QString::fromUtf8(item.FNative)), QString::fromUtf8(item.FNative));
    // A real Greek translation still works beside the three empty ones, so the fallback applies to
    // single texts and not to the language.
    EXPECT_EQ(store->Translate(QStringLiteral("Close")), QStringLiteral("Κλείσιμο"));
}

TEST_F(DBTranslationTest, BlankTextsTranslateToNothingAndAreNotCollected)
{
    // English is selected on purpose: only there would an unknown text be stored, so only there
    // does an unchanged row count say something about blanks.
    const auto store = Open(QStringLiteral("English"));
    const int before = FDatabase.AllNativeRows();
    // A null string, one blank and a mix of blanks and a tab. The answer is an empty text and not
    // the blanks that were passed in. QString() equals an empty string, so null and empty count as
    // the same result.
    for (const QString &blank : {QString(), QStringLiteral(" "), QStringLiteral("  \t ")})
        EXPECT_EQ(store->Translate(blank), QString());
    EXPECT_EQ(FDatabase.AllNativeRows(), before);
}

TEST_F(DBTranslationTest, NewEnglishTextIsCollectedOnceWhileEnglishIsSelected)
{
    // Umlauts, Japanese and Greek in one text, so a step that cannot carry Unicode on the way to
    // the table or back would break the exact match below.
    const QString text = QStringLiteral("Ärger über Öl: 写真 Φωτογραφία");
    const int before = FDatabase.AllNativeRows();
    {
        const auto store = Open(QStringLiteral("English"));
        EXPECT_EQ(store->Translate(text), text);
        EXPECT_EQ(store->Translate(text), text);
        // The upper-case form counts as known, yet the answer keeps the case it was asked in. A
        // new row for it would make the total below before + 2.
        EXPECT_EQ(store->Translate(text.toUpper()), text.toUpper());
    }
    EXPECT_EQ(FDatabase.NativeRows(text), 1);
    // A collected text starts with IGNORE at 0. The fallback of -1 keeps a failed query from
    // looking like that value.
    EXPECT_EQ(FDatabase.Connection()
                  .Scalar(QStringLiteral("SELECT IGNORE FROM NATIVES WHERE NATIVE = ?"), {text}, -1)
                  .toInt(),
              0);
    // The exact match above would miss a second row in other letters; the total over the table
    // catches it.
    EXPECT_EQ(FDatabase.AllNativeRows(), before + 1);

    // A later run finds it among the known texts and stores nothing more.
    const auto again = Open(QStringLiteral("English"));
    EXPECT_EQ(again->Translate(text), text);
    EXPECT_EQ(FDatabase.NativeRows(text), 1);
}

// A start collects its new texts in one transaction: none is visible to another connection
// until the commit, each is stored once, and a store that goes commits what it holds.
TEST_F(DBTranslationTest, TextsCollectedInOneTransactionAreStoredAtTheCommit)
{
    const QStringList texts{QStringLiteral("Batch one"), QStringLiteral("Batch two"), QStringLiteral("Batch drei")};
    const int before = FDatabase.AllNativeRows();
    // This store stays open to the end of the test, also while the second one further down
    // collects.
    const auto store = Open(QStringLiteral("English"));
    // Has to come before the new texts are looked up; outside the collecting mode each new text is
    // committed at once.
    store->CollectInOneTransaction();
    ASSERT_TRUE(store->IsCollectingInOneTransaction());
    for (const QString &text : texts) {
        EXPECT_EQ(store->Translate(text), text);
        // Asked again in lower case before the commit: the store must already know the text by
        // itself, as the row is not visible to others yet.
        EXPECT_EQ(store->Translate(text.toLower()), text.toLower()) << "known by now, in any case";
    }
    // Known texts still translate inside the transaction.
    EXPECT_EQ(store->Translate(QStringLiteral("Close")), QStringLiteral("Close"));
    EXPECT_EQ(FDatabase.AllNativeRows(), before) << "nothing committed yet";

    // The commit also ends the collecting mode, which the next check confirms.
    EXPECT_TRUE(store->CommitCollected());
    EXPECT_FALSE(store->IsCollectingInOneTransaction());
    for (const QString &text : texts)
        EXPECT_EQ(FDatabase.NativeRows(text), 1) << text.toStdString();
    // Three texts were asked for in two spellings each, and three rows are added, not six.
    EXPECT_EQ(FDatabase.AllNativeRows(), before + texts.size());

    // Afterwards each new text is committed on its own again; a second commit is harmless.
    EXPECT_TRUE(store->CommitCollected());
    // Visible right away without another commit, which shows that the store has left the
    // collecting mode.
    store->Translate(QStringLiteral("After the batch"));
    EXPECT_EQ(FDatabase.NativeRows(QStringLiteral("After the batch")), 1);

    // A store that goes while collecting commits first.
    {
        // Nothing calls CommitCollected() here. The end of the block destroys the store, and the
        // row found afterwards can only come from the commit made at that point.
        const auto closing = Open(QStringLiteral("English"));
        closing->CollectInOneTransaction();
        closing->Translate(QStringLiteral("Collected at the end"));
    }
    EXPECT_EQ(FDatabase.NativeRows(QStringLiteral("Collected at the end")), 1);
}

TEST_F(DBTranslationTest, NoTextIsCollectedInAnyOtherLanguage)
{
    // The comparison is exact: "english" is not the English of the settings.
    for (const QString &language :
         {QStringLiteral("German"), QStringLiteral("english"), QStringLiteral("Klingon"), QString()}) {
        SCOPED_TRACE(language.toStdString());
        // The language name makes the text different in each pass, so no pass can find a text left
        // by another. For the null language it ends in a blank, which the answer has to keep.
        const QString text = QStringLiteral("Never seen in ") + language;
        const auto store = Open(language);
        EXPECT_EQ(store->Translate(text), text);
        EXPECT_EQ(FDatabase.NativeRows(text), 0);
    }
}

TEST_F(DBTranslationTest, ALanguageTheDatabaseDoesNotListShowsEnglish)
{
    const auto store = Open(QStringLiteral("Klingon"));
    // The name is kept as it was set, although no language id belongs to it; an empty LanguageID()
    // is how a caller can tell.
    EXPECT_EQ(store->Language(), QStringLiteral("Klingon"));
    EXPECT_TRUE(store->LanguageID().isEmpty());
    EXPECT_EQ(store->TranslationCount(), 0);
    // The English texts are loaded whatever the language is, so only the translations are missing.
    EXPECT_GT(store->NativeCount(), 0);
    EXPECT_EQ(store->Translate(QStringLiteral("Close")), QStringLiteral("Close"));
    EXPECT_EQ(store->TranslateBack(QStringLiteral("Schließen")), QStringLiteral("Schließen"));
}

TEST_F(DBTranslationTest, ChangingTheLanguageReloadsItsTranslations)
{
    const auto store = Open(QStringLiteral("German"));
    EXPECT_EQ(store->Translate(QStringLiteral("Options")), QStringLiteral("Optionen"));
    store->SetLanguage(QStringLiteral("Japanese"));
    // The Japanese text replaces the German one for the same English key, so nothing of the old
    // language may stay in memory.
    EXPECT_EQ(store->Translate(QStringLiteral("Options")), QStringLiteral("オプション"));
    // "Size" has a German translation but no Japanese one. Answering "Größe" here would mean that
    // the German entries were kept.
    EXPECT_EQ(store->Translate(QStringLiteral("Size")), QStringLiteral("Size"));
    // Two is the number of Japanese entries in the seeded list; German has five.
    EXPECT_EQ(store->TranslationCount(), 2);
}

TEST(DBTranslationMissingDatabase, RunsInEnglishAndSaysWhy)
{
    const vtest::TempFolder folder;
    // The folder is empty, so there is no database file to open. The path ends in a slash here and
    // has none in the test of the global store.
    brxTDBTranslation store(QStringLiteral("English"),
                            brxTDBTranslation::DataFolderInfo(folder.Path() + "/"));
    EXPECT_FALSE(store.IsConnected());
    // The message has to name both the language and the database file.
    EXPECT_TRUE(store.LastError().contains(QStringLiteral("English"))) << store.LastError().toStdString();
    EXPECT_TRUE(store.LastError().contains(QStringLiteral("brxTranslation.fdb")))
        << store.LastError().toStdString();
    // A second attempt fails in the same way and leaves the store usable for the calls that
    // follow.
    EXPECT_FALSE(store.Connect());

    store.SetLanguage(QStringLiteral("German"));
    // The language can still be changed without a connection; the texts simply stay English.
    EXPECT_EQ(store.Language(), QStringLiteral("German"));
    EXPECT_EQ(store.Translate(QStringLiteral("Close")), QStringLiteral("Close"));
    // The rule for blank texts does not depend on the database: blanks give an empty text here
    // too.
    EXPECT_EQ(store.Translate(QStringLiteral("  ")), QString());
    EXPECT_EQ(store.TranslateBack(QStringLiteral("Schließen")), QStringLiteral("Schließen"));
    store.SetLanguage(QStringLiteral("English"));
    EXPECT_EQ(store.Translate(QStringLiteral("Close")), QStringLiteral("Close"));
    // Even a lookup in English leaves the list empty: without a database nothing is collected.
    EXPECT_EQ(store.NativeCount(), 0);
}

TEST(DBTranslationGlobal, ExistsBetweenCreateAndDestroy)
{
    // The global store is shared by the whole process, so this test needs it absent at the start
    // and removes it again at the end.
    EXPECT_EQ(brxDBTranslation(), nullptr);
    const vtest::TempFolder folder;
    brxTDBTranslation *created = brxTDBTranslation::CreateGlobal(
        QStringLiteral("English"), brxTDBTranslation::DataFolderInfo(folder.Path()));
    // ASSERT because the next checks call methods on the pointer.
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(brxDBTranslation(), created);
    // Creation succeeds although the folder holds no database, so a caller gets a store in either
    // case and has to ask IsConnected() itself.
    EXPECT_FALSE(created->IsConnected());
    // From here on only the global accessor is used and no longer the pointer returned above.
    brxTDBTranslation::DestroyGlobal();
    EXPECT_EQ(brxDBTranslation(), nullptr);
}

} // namespace

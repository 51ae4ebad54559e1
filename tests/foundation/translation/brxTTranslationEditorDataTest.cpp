/*
 * Checks the data side of the translation editor against a real database: listing, editing,
 * searching, exporting and importing. A test seeds rows with Add(), opens a
 * brxTTranslationEditorData on one language through Open(), and compares its rows or the files it
 * writes. Rows() reflects the language opened last and the search set on it, and an export writes
 * just these rows. An import takes its language from the file and not from the one that is open,
 * so the tests open that language afterwards to see the result.
 */
#include "foundation/translation/brxTLanguageExchangeFile.h"
#include "foundation/translation/brxTTranslationEditorData.h"
#include "tests/foundation/translation/TranslationTestDatabase.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <memory>

namespace {

using vtest::TranslationTestDatabase;
using Row = std::pair<QString, QString>;

// The editor data opens a language by its id and not by its name. Looking the id up keeps the
// tests independent of how the database numbers its languages.
QString LanguageID(brxTDBConnection AConnection, const QString &AName)
{
    return AConnection.Scalar(QStringLiteral("SELECT LANG_ID FROM LANGUAGES WHERE NAME = ?"), {AName}).toString();
}

// Reduces the rows to pairs that can be compared in one step. The order counts too, so a wrong
// sorting also fails the test.
std::vector<Row> Rows(const brxTTranslationEditorData &AData)
{
    std::vector<Row> rows;
    for (const auto &row : AData.Rows())
        rows.emplace_back(row.FNative, row.FTranslated);
    return rows;
}

QByteArray ReadAll(const QString &AFile)
{
    // Opened without the Text flag, so the CR LF line ends reach the comparison unchanged. A file
    // that cannot be opened reads as empty.
    QFile file(AFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TranslationEditorDataTest : public ::testing::Test
{
protected:
    // The editor's data opened on a language of the seeded database.
    std::unique_ptr<brxTTranslationEditorData> Open(TranslationTestDatabase &ADatabase, const QString &ALanguage)
    {
        auto data = std::make_unique<brxTTranslationEditorData>(ADatabase.Info());
        EXPECT_TRUE(data->IsConnected()) << data->LastError().toStdString();
        // Needed before Rows() has anything to show; the constructor is given only the database
        // and no language.
        data->OpenTranslations(LanguageID(ADatabase.Connection(), ALanguage));
        return data;
    }

    // Commits before it returns, so editor data opened afterwards sees the row. The tests
    // therefore call it before Open(). An ASSERT that fails here leaves only this method, but the
    // test is still marked as failed.
    void Add(const QString &ALanguage, const QString &ANative, const QString &ATranslated)
    {
        brxTDBConnection connection = FDatabase.Connection();
        brxTDBTransaction transaction(connection);
        ASSERT_EQ(connection.ExecuteProcedure(QStringLiteral("PR_SET_TRANS_ITEM"), {ALanguage, ANative, ATranslated})
                      .size(),
                  1);
        ASSERT_TRUE(transaction.Commit());
    }

    // Returns the path of the written file, so the call can stand directly in an import.
    QString Write(const QString &AName, const QByteArray &ABytes) { return FFolder.Write(AName, ABytes); }

    TranslationTestDatabase FDatabase;
    // Holds the exported and imported files of one test.
    vtest::TempFolder FFolder;
};

TEST_F(TranslationEditorDataTest, ListsLanguagesAndTheTranslationsOfOne)
{
    auto data = Open(FDatabase, QStringLiteral("German"));
    // English is listed as a language of its own, although the seeded list holds no translations
    // for it.
    EXPECT_EQ(data->Languages(), (QStringList{QStringLiteral("English"), QStringLiteral("German"),
                                              QStringLiteral("Greek"), QStringLiteral("Japanese")}));
    // Sorted by the English text: "Sharpness" comes before "Size" here, while the seeded list has
    // them the other way round.
    EXPECT_EQ(Rows(*data), (std::vector<Row>{{QStringLiteral("Close"), QStringLiteral("Schließen")},
                                             {QStringLiteral("Open file"), QStringLiteral("Datei öffnen")},
                                             {QStringLiteral("Options"), QStringLiteral("Optionen")},
                                             {QStringLiteral("Sharpness"), QStringLiteral("Schärfe")},
                                             {QStringLiteral("Size"), QStringLiteral("Größe")}}));
    data->OpenTranslations(QString());
    EXPECT_TRUE(data->Rows().empty()) << "a language the database does not list has no rows";
}

TEST_F(TranslationEditorDataTest, EditsATranslationInPlace)
{
    auto data = Open(FDatabase, QStringLiteral("Greek"));
    // An ASSERT because the test goes on to read the row at index 1.
    ASSERT_EQ(data->Rows().size(), 2u);
    // Index 1 is "Options", as the Greek rows are "Close" and "Options" in this order. Index 2
    // equals the number of rows and is the first one refused.
    ASSERT_TRUE(data->SetTranslated(1, QStringLiteral("Ρυθμίσεις")));
    EXPECT_FALSE(data->SetTranslated(2, QStringLiteral("out of range")));
    // Loads the rows from the database again, so the check sees what was stored and not just what
    // was kept in memory.
    data->Refresh();
    EXPECT_EQ(data->Rows()[1].FTranslated, QStringLiteral("Ρυθμίσεις"));
}

TEST_F(TranslationEditorDataTest, ExportsTheLanguageByteForByte)
{
    auto data = Open(FDatabase, QStringLiteral("Japanese"));
    const QString file = FFolder.File(QStringLiteral("ja.vzt"));
    const auto result = data->ExportLanguage(file, QStringLiteral("Japanese"));
    ASSERT_TRUE(result.FSuccess) << result.FError.toStdString();
    EXPECT_EQ(result.FWritten, 2);
    // Compared as UTF-8 bytes without a mark at the start. The head is the version, a blank line,
    // the language and another blank line, and then one line follows for each translation.
    EXPECT_EQ(ReadAll(file), QStringLiteral("DATA_VERSION\x01" "5.1\x02\r\n\r\nLANGUAGE\x01Japanese\x02\r\n\r\n"
                                            "ITEM\x01" "Close\x01閉じる\x02\r\n"
                                            "ITEM\x01Options\x01オプション\x02\r\n")
                                 .toUtf8());

    const auto empty = Open(FDatabase, QStringLiteral("English"));
    // Writes to the same file as before, so the comparison also shows that the Japanese content is
    // gone and not just added to.
    ASSERT_TRUE(empty->ExportLanguage(file, QStringLiteral("English")).FSuccess);
    EXPECT_EQ(ReadAll(file), QByteArray("DATA_VERSION\x01" "5.1\x02\r\n\r\nLANGUAGE\x01" "English\x02\r\n\r\n"))
        << "a language without translations writes the head only";

    // The folder does not exist. The export reports this in its result and the test goes on.
    EXPECT_FALSE(data->ExportLanguage(FFolder.File(QStringLiteral("no/such/folder/x.vzt")),
                                      QStringLiteral("Japanese"))
                     .FSuccess);
}

TEST_F(TranslationEditorDataTest, ExportAndImportCarryEveryLanguageIntoAFreshDatabase)
{
    // Built under the same name as the seeded database, but without the list of translations being
    // written to it.
    vtest::TestDatabase fresh(QStringLiteral("brxTranslation"));
    brxTDBConnectionInfo freshInfo;
    freshInfo.FDatabase = fresh.Path();
    for (const char *language : {"German", "Greek", "Japanese"}) {
        SCOPED_TRACE(language);
        const QString name = QString::fromUtf8(language);
        auto source = Open(FDatabase, name);
        const QString file = FFolder.File(name + QStringLiteral(".vzt"));
        ASSERT_TRUE(source->ExportLanguage(file, name).FSuccess);

        brxTTranslationEditorData target(freshInfo);
        int lines = 0;
        // The callback gets the index of the last line as its second value, so one more than that
        // is the number of lines in the file.
        const auto imported = target.ImportLanguage(file, [&](int, int ALast) { lines = ALast + 1; });
        ASSERT_TRUE(imported.FSuccess) << imported.FError.toStdString();
        // The number stored must equal the rows of the source: five for German, two each for Greek
        // and Japanese.
        EXPECT_EQ(imported.FStored, static_cast<int>(source->Rows().size()));
        EXPECT_EQ(imported.FRefused, 0);
        // Four lines of head, being the version, the language and two blank ones, plus one per
        // item: 4 + 5 = 9 for German.
        EXPECT_EQ(lines, 4 + static_cast<int>(source->Rows().size()));

        // The id is looked up in the fresh database, since the import added the language there and
        // the id in the source need not be the same.
        target.OpenTranslations(LanguageID(fresh.Connection(), name));
        EXPECT_EQ(Rows(target), Rows(*source));
        // Exported again from the fresh database, the file is the same.
        const QString again = FFolder.File(name + QStringLiteral("-again.vzt"));
        ASSERT_TRUE(target.ExportLanguage(again, name).FSuccess);
        // Equal files prove more than equal rows: the order, the language name and the encoding
        // all survived the way there and back.
        EXPECT_EQ(ReadAll(again), ReadAll(file));
    }
}

TEST_F(TranslationEditorDataTest, TheSearchLimitsRowsAndTheExport)
{
    Add(QStringLiteral("German"), QStringLiteral("Exposure"), QStringLiteral("Belichtung"));
    Add(QStringLiteral("German"), QStringLiteral("Export..."), QStringLiteral("Ausgeben..."));
    // The English text does not contain "expo"; only the translation does. The row is found only
    // if the search covers both columns.
    Add(QStringLiteral("German"), QStringLiteral("Show the meter"), QStringLiteral("Zeige Expo-Messer"));
    auto data = Open(FDatabase, QStringLiteral("German"));
    // Five seeded German rows and the three added above.
    ASSERT_EQ(data->Rows().size(), 8u);

    // The blanks around the text are dropped and the case is ignored, so "Export...", "Exposure"
    // and "Expo-Messer" match.
    data->SetSearch(QStringLiteral("  EXPO "));
    EXPECT_TRUE(data->FilterOn());
    EXPECT_EQ(Rows(*data), (std::vector<Row>{{QStringLiteral("Export..."), QStringLiteral("Ausgeben...")},
                                             {QStringLiteral("Exposure"), QStringLiteral("Belichtung")},
                                             {QStringLiteral("Show the meter"), QStringLiteral("Zeige Expo-Messer")}}));
    const QString file = FFolder.File(QStringLiteral("expo.vzt"));
    // The search is still set, so three of the eight rows are written.
    const auto exported = data->ExportLanguage(file, QStringLiteral("German"));
    ASSERT_TRUE(exported.FSuccess);
    EXPECT_EQ(exported.FWritten, 3);
    EXPECT_EQ(ReadAll(file).count("ITEM"), 3);

    data->SetSearch(QStringLiteral("größe")); // case folds in the database too
    EXPECT_EQ(Rows(*data), (std::vector<Row>{{QStringLiteral("Size"), QStringLiteral("Größe")}}));

    // Brings back the full list without the language being opened again.
    data->ClearSearch();
    EXPECT_FALSE(data->FilterOn());
    EXPECT_EQ(data->Rows().size(), 8u);
}

TEST_F(TranslationEditorDataTest, SearchTextIsMatchedLiterally)
{
    // Each of these texts holds a character with a meaning in SQL or stands close to one that
    // does. "1005 crop" is there because the pattern "100%" would match it if the percent sign
    // were a wildcard.
    Add(QStringLiteral("German"), QStringLiteral("Photographer's name"), QStringLiteral("Name des Fotografen"));
    Add(QStringLiteral("German"), QStringLiteral("100% crop"), QStringLiteral("100%-Ausschnitt"));
    Add(QStringLiteral("German"), QStringLiteral("1005 crop"), QStringLiteral("1005-Ausschnitt"));
    Add(QStringLiteral("German"), QStringLiteral("File_name"), QStringLiteral("Datei_name"));
    auto data = Open(FDatabase, QStringLiteral("German"));

    // The searched characters must stand for themselves: a quote does not end the string, "%" and
    // "_" are no wildcards, and a single backslash finds nothing instead of escaping what follows.
    // Searches without a match give an empty list, not an error.
    const struct
    {
        const char *FSearch;
        std::vector<const char *> FNatives;
    } cases[] = {
        {"photographer's", {"Photographer's name"}},
        {"'", {"Photographer's name"}},
        {"') OR 1=1 --", {}},
        {"100%", {"100% crop"}},
        {"e_n", {"File_name"}},
        {"\\", {}},
    };
    for (const auto &c : cases) {
        // The same object is used for each search, so a statement damaged by one text would show
        // in the next one.
        data->SetSearch(QString::fromUtf8(c.FSearch));
        std::vector<QString> natives;
        for (const auto &row : data->Rows())
            natives.push_back(row.FNative);
        std::vector<QString> expected;
        for (const char *native : c.FNatives)
            expected.push_back(QString::fromUtf8(native));
        EXPECT_EQ(natives, expected) << c.FSearch;
    }
    data->ClearSearch();
    // Five seeded German rows and the four added above.
    EXPECT_EQ(data->Rows().size(), 9u) << "the statement is intact after every search";
}

TEST_F(TranslationEditorDataTest, ExportLeavesOutRowsTheFileCannotCarry)
{
    // The line break is in the English text. The database stores it, but the exchange file ends a
    // line there.
    Add(QStringLiteral("Greek"), QStringLiteral("Two\r\nlines"), QStringLiteral("Δύο γραμμές"));
    auto data = Open(FDatabase, QStringLiteral("Greek"));
    ASSERT_EQ(data->Rows().size(), 3u);
    const QString file = FFolder.File(QStringLiteral("el.vzt"));
    const auto result = data->ExportLanguage(file, QStringLiteral("Greek"));
    // A row left out does not make the export fail; it is reported in FLeftOut beside the two that
    // were written.
    ASSERT_TRUE(result.FSuccess);
    EXPECT_EQ(result.FWritten, 2);
    EXPECT_EQ(result.FLeftOut, 1);
    EXPECT_FALSE(ReadAll(file).contains("lines"));
}

TEST_F(TranslationEditorDataTest, ImportRefusesWhatIsNoExchangeFile)
{
    auto data = Open(FDatabase, QStringLiteral("German"));
    const int natives = FDatabase.AllNativeRows();
    // The three cases with content end in the same well-formed item "New". It would add a row to
    // NATIVES if it got through, which the count at the end would show.
    const struct
    {
        const char *FWhat;
        QByteArray FBytes;
    } cases[] = {
        {"another version", "DATA_VERSION\x01" "5.2\x02\r\n\r\nLANGUAGE\x01German\x02\r\nITEM\x01New\x01Neu\x02\r\n"},
        {"no header", "LANGUAGE\x01German\x02\r\nITEM\x01New\x01Neu\x02\r\n"},
        {"empty first line", "\r\nDATA_VERSION\x01" "5.1\x02\r\nLANGUAGE\x01German\x02\r\nITEM\x01New\x01Neu\x02\r\n"},
        {"empty file", ""},
    };
    for (const auto &c : cases) {
        // The same file is written again for each case, so only its content differs between the
        // passes.
        const auto result = data->ImportLanguage(Write(QStringLiteral("bad.vzt"), c.FBytes));
        EXPECT_FALSE(result.FSuccess) << c.FWhat;
        EXPECT_FALSE(result.FError.isEmpty()) << c.FWhat;
        EXPECT_EQ(result.FStored, 0) << c.FWhat;
    }
    // A file that does not exist is refused in the same way as one with the wrong content.
    EXPECT_FALSE(data->ImportLanguage(FFolder.File(QStringLiteral("missing.vzt"))).FSuccess);
    EXPECT_EQ(FDatabase.AllNativeRows(), natives) << "nothing was stored";
}

TEST_F(TranslationEditorDataTest, ImportStoresUnderTheLanguageTheFileNames)
{
    auto data = Open(FDatabase, QStringLiteral("German"));
    // German is the open language, but the file names French, which is not in the seeded database;
    // the import adds it. The file also tries what is tolerated: blanks around the header key,
    // text after 0x02, a line of blanks and an unknown key.
    const auto result = data->ImportLanguage(
        Write(QStringLiteral("fr.vzt"), QStringLiteral(" DATA_VERSION \x01" "5.1\x02\r\n\r\n"
                                                       "ITEM\x01" "Before\x01" "Avant\x02\r\n"
                                                       "LANGUAGE\x01" "French\x02 exported by hand\r\n"
                                                       "   \r\n"
                                                       "ITEM\x01" "Close\x01" "Fermer\x02 a stray comment\r\n"
                                                       "ITEM\x01" "Open file\x01" "Ouvrir\x02\r\n"
                                                       "OTHER\x01ignored\x02\r\n")
                                            .toUtf8()));
    ASSERT_TRUE(result.FSuccess) << result.FError.toStdString();
    // "Close" and "Open file" are stored. The OTHER line appears in neither count: it is skipped
    // and not refused.
    EXPECT_EQ(result.FStored, 2);
    EXPECT_EQ(result.FRefused, 1) << "an item before any language line is refused";

    data->OpenTranslations(LanguageID(FDatabase.Connection(), QStringLiteral("French")));
    EXPECT_EQ(Rows(*data), (std::vector<Row>{{QStringLiteral("Close"), QStringLiteral("Fermer")},
                                             {QStringLiteral("Open file"), QStringLiteral("Ouvrir")}}));
    // The refused item leaves no trace, not even its English text.
    EXPECT_EQ(FDatabase.NativeRows(QStringLiteral("Before")), 0);
}

// An import is done once a line was read, whatever it stored: the editor's own export of a
// language without translations imports, and refused items are counted, not fatal.
TEST_F(TranslationEditorDataTest, ImportThatStoresNothingSucceedsOnceALineWasRead)
{
    auto data = Open(FDatabase, QStringLiteral("German"));
    const auto refused = data->ImportLanguage(Write(
        QStringLiteral("nolang.vzt"), "DATA_VERSION\x01" "5.1\x02\r\n\r\nITEM\x01" "Close\x01Zu\x02\r\nITEM\x01New\x01Neu\x02\r\n"));
    EXPECT_TRUE(refused.FSuccess);
    EXPECT_EQ(refused.FStored, 0);
    EXPECT_EQ(refused.FRefused, 2) << "items before any language are refused";
    // Refused means not stored at all, although German was open and could have been taken as a
    // fallback.
    EXPECT_EQ(FDatabase.NativeRows(QStringLiteral("New")), 0);

    const QString exported = FFolder.File(QStringLiteral("empty.vzt"));
    auto english = Open(FDatabase, QStringLiteral("English"));
    ASSERT_TRUE(english->Rows().empty());
    // Writes the head only, as English has no rows here. This gives a real exported file without
    // items.
    ASSERT_TRUE(english->ExportLanguage(exported, QStringLiteral("English")).FSuccess);
    const auto empty = data->ImportLanguage(exported);
    EXPECT_TRUE(empty.FSuccess) << empty.FError.toStdString();
    EXPECT_EQ(empty.FStored, 0);
    // Nothing stored and nothing refused, and still a success: that is how an empty export differs
    // from a file that was turned down.
    EXPECT_EQ(empty.FRefused, 0);
}

TEST_F(TranslationEditorDataTest, ImportReadsWindows1252AndUtf16Files)
{
    // The euro sign separates Windows-1252 from Latin-1: it is the byte 0x80 in the first and does
    // not exist in the second. A reader that falls back to Latin-1 would pass on the umlauts and
    // fail here.
    const QString text = QStringLiteral("DATA_VERSION\x01" "5.1\x02\r\n\r\nLANGUAGE\x01German\x02\r\n\r\n"
                                        "ITEM\x01" "Brightness\x01Helligkeit \u00e4\u00f6\u00fc\u00df\x02\r\n"
                                        "ITEM\x01" "Contrast\x01Kontrast \u20ac\x02\r\n");
    // Asked for by name because QStringEncoder has no enum value for this encoding. Whether it is
    // available depends on the Qt build, so the ASSERT below checks it before the encoder is used.
    QStringEncoder cp1252("windows-1252");
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder utf16be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    ASSERT_TRUE(cp1252.isValid());
    const struct
    {
        const char *FWhat;
        QByteArray FBytes;
    } cases[] = {{"Windows-1252", cp1252(text)}, {"UTF-16 LE", utf16(text)}, {"UTF-16 BE", utf16be(text)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FWhat);
        // Opened anew in each pass on the same database. From the second pass on, the two items
        // are already there, and FStored still has to be 2, so it counts the items taken from the
        // file and not the new rows.
        auto data = Open(FDatabase, QStringLiteral("German"));
        const auto result = data->ImportLanguage(Write(QStringLiteral("de.vzt"), c.FBytes));
        ASSERT_TRUE(result.FSuccess) << result.FError.toStdString();
        EXPECT_EQ(result.FStored, 2);
        // The search narrows the German list to the imported row, so the seeded rows need not be
        // repeated in the expected result.
        data->SetSearch(QStringLiteral("Helligkeit"));
        EXPECT_EQ(Rows(*data),
                  (std::vector<Row>{{QStringLiteral("Brightness"), QStringLiteral("Helligkeit \u00e4\u00f6\u00fc\u00df")}}));
        data->SetSearch(QStringLiteral("Kontrast"));
        EXPECT_EQ(Rows(*data), (std::vector<Row>{{QStringLiteral("Contrast"), QStringLiteral("Kontrast \u20ac")}}));
    }
}

} // namespace

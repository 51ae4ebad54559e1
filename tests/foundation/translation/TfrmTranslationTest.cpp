/*
 * Drives the translation editor through its widgets, against a temporary database and with
 * scripted answers in place of real dialogs. The fixture sets up the settings and the global
 * translation, then creates the hidden editor, which each test shows through the same entry point
 * as the program. Actions go in as key presses, clicks and combo box changes. Results are read
 * back from the grid's model, the settings, the database and the list of recorded dialogs. An
 * answer for a file dialog must be given before the click that opens it.
 */
#include "foundation/settings/TSettings.h"
#include "foundation/translation/TfrmTranslation.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/translation/brxTTranslationEditorData.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "tests/foundation/translation/TranslationTestDatabase.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/dialogs/AnsweringDialogService.h"
#include "tests/support/dialogs/DialogServiceScope.h"
#include "tests/support/forms/ToolWindowHost.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using vtest::AnsweringDialogService;

class TranslationEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are filled before the editor is created from them. The paths end in a
        // slash, the form in which the tests later expect them back.
        FSettings.FLanguage = QStringLiteral("German");
        FSettings.FPathData = QFileInfo(FDatabase.Info().FDatabase).absolutePath() + QLatin1Char('/');
        FSettings.FLanguageRecentExportPath = FFolder.Path() + QLatin1Char('/');
        FSettings.FLanguageRecentImportPath = FFolder.Path() + QLatin1Char('/');
        // The global translation is created before the editor and destroyed after it, so the
        // editor never lives without it.
        brxTDBTranslation::CreateGlobal(FSettings.FLanguage, FDatabase.Info())->SetLanguage(FSettings.FLanguage);
        FEditor = CreateTranslationEditor(FHost.Host(), FSettings);
    }
    void TearDown() override
    {
        // The fixture owns the editor. Deleting it here, before the members are destroyed, means
        // that the host and settings it was created with still exist.
        delete FEditor;
        brxTDBTranslation::DestroyGlobal();
    }

    TfrmTranslation *Show()
    {
        // Showing must bring back the editor made in SetUp and not create a second one.
        TfrmTranslation *editor = ShowTranslationEditor(FHost.Host());
        EXPECT_EQ(editor, FEditor);
        return editor;
    }

    QStringList Column(int AColumn) const
    {
        QStringList texts;
        // Reads the model rather than the painted grid: column 0 is the English text, column 1 the
        // translation.
        const QAbstractItemModel *model = FEditor->sDBGrid1->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, AColumn).data().toString();
        return texts;
    }

    QStringList LastMessage() const
    {
        // Walks back from the newest dialog and skips file dialogs. Without any message the list
        // is empty, which is why some tests use value(1): it gives an empty string where an index
        // would be out of range. The first line is the title, the second the message itself.
        for (auto asked = FDialogs->Asked().rbegin(); asked != FDialogs->Asked().rend(); ++asked)
            if (asked->FKind == AnsweringDialogService::TKind::Message)
                return std::get<brxTMessageRequest>(asked->FRequest).FLines;
        return {};
    }

    // Members are built in this order, and FSettings takes its path from FFolder, so FFolder must
    // stay above it.
    vtest::TranslationTestDatabase FDatabase;
    vtest::TempFolder FFolder;
    TSettings FSettings{FFolder.Path()};
    vtest::ToolWindowHost FHost;
    vtest::DialogServiceScope<AnsweringDialogService> FDialogs;
    TfrmTranslation *FEditor = nullptr;
};

TEST_F(TranslationEditorTest, ShowsTheTranslationsOfTheChosenLanguage)
{
    EXPECT_FALSE(FEditor->isVisible()) << "created hidden at start";
    Show();
    EXPECT_EQ(FEditor->windowTitle(), QStringLiteral("Language"));
    EXPECT_EQ(FEditor->cbLanguage->currentText(), QStringLiteral("German"));
    EXPECT_EQ(FEditor->cbLanguage->count(), 4);
    EXPECT_EQ(FEditor->sDBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ENGLISH"));
    EXPECT_EQ(Column(0), (QStringList{QStringLiteral("Close"), QStringLiteral("Open file"), QStringLiteral("Options"),
                                      QStringLiteral("Sharpness"), QStringLiteral("Size")}));
    EXPECT_EQ(FEditor->sDBMemo2->toPlainText(), QStringLiteral("Schließen")) << "opened on its first row";
    EXPECT_FALSE(FEditor->gaImport->isVisible());

    // One change in the box has to reach the stored setting, the global translation and the grid.
    // The grid then has two rows where German had five.
    FEditor->cbLanguage->setCurrentText(QStringLiteral("Japanese"));
    EXPECT_EQ(FSettings.FLanguage, QStringLiteral("Japanese"));
    EXPECT_EQ(brxDBTranslation()->Language(), QStringLiteral("Japanese"));
    EXPECT_EQ(brxDBTranslation()->Translate(QStringLiteral("Close")), QStringLiteral("閉じる"));
    EXPECT_EQ(Column(1), (QStringList{QStringLiteral("閉じる"), QStringLiteral("オプション")}));
}

TEST_F(TranslationEditorTest, SearchesAndClearsTheSearch)
{
    Show();
    // "ÖFF" does not occur in "Open file", so the row is found through its German text, and
    // regardless of case, umlaut included.
    QTest::keyClicks(FEditor->edtSearch, QStringLiteral("ÖFF"));
    EXPECT_EQ(Column(0), QStringList{QStringLiteral("Open file")});
    FEditor->edtSearch->clear();
    QTest::keyClicks(FEditor->edtSearch, QStringLiteral("it's"));
    EXPECT_TRUE(Column(0).isEmpty()) << "a quote is searched for like any other character";
    FEditor->btnClearFilter->click();
    EXPECT_TRUE(FEditor->edtSearch->text().isEmpty());
    EXPECT_EQ(Column(0).size(), 5);
}

TEST_F(TranslationEditorTest, EnterMovesBetweenSearchGridAndMemoAndStoresTheRow)
{
    Show();
    // A widget reports focus only in the active window, so the hasFocus checks below depend on
    // this.
    QApplication::setActiveWindow(FEditor);
    FEditor->edtSearch->setFocus();
    QTest::keyClick(FEditor->edtSearch, Qt::Key_Return);
    EXPECT_TRUE(FEditor->sDBGrid1->hasFocus());
    FEditor->sDBGrid1->setCurrentIndex(FEditor->sDBGrid1->model()->index(2, 1));
    EXPECT_EQ(FEditor->sDBMemo2->toPlainText(), QStringLiteral("Optionen"));
    QTest::keyClick(FEditor->sDBGrid1, Qt::Key_Return);
    EXPECT_TRUE(FEditor->sDBMemo2->hasFocus());

    // Set directly, because Return typed into the memo is taken as the command to store. The memo
    // keeps its line break, while the stored text has a space in its place.
    FEditor->sDBMemo2->setPlainText(QStringLiteral("Einstellungen\nund mehr"));
    QTest::keyClick(FEditor->sDBMemo2, Qt::Key_Return);
    EXPECT_TRUE(FEditor->sDBGrid1->hasFocus());
    EXPECT_EQ(FEditor->sDBMemo2->toPlainText(), QStringLiteral("Einstellungen\nund mehr")) << "Enter adds no line";
    EXPECT_EQ(Column(1)[2], QStringLiteral("Einstellungen und mehr")) << "stored on one line";
    // Asks the database itself, since the grid alone would not prove that the row was written.
    EXPECT_EQ(FDatabase.Connection()
                  .Scalar(QStringLiteral("SELECT T.TRANSLATED FROM TRANSLATIONS T JOIN NATIVES N ON "
                                         "N.NATIVE_ID = T.NATIVE_ID WHERE N.NATIVE = 'Options' AND T.LANG_ID = ?"),
                          {brxDBTranslation()->LanguageID()})
                  .toString(),
              QStringLiteral("Einstellungen und mehr"));
}

TEST_F(TranslationEditorTest, ExportsAndImportsThroughTheFileDialogs)
{
    Show();
    FSettings.FAppShortName = QStringLiteral("VantorixCanon 2.1.0.7"); // the files are named after the edition
    const QString file = FFolder.File(QStringLiteral("out/de.vzt"));
    // The folder has to exist first: an export into a missing one fails, as the next test shows.
    QDir().mkpath(QFileInfo(file).absolutePath());
    FDialogs->AnswerFile(file);
    FEditor->btnExport->click();
    const auto &request = std::get<brxTFileRequest>(FDialogs->Asked()[0].FRequest);
    EXPECT_EQ(FDialogs->Asked()[0].FKind, AnsweringDialogService::TKind::SaveFile);
    EXPECT_EQ(request.FPath, FFolder.Path() + QLatin1Char('/'));
    // Only the first word of the short name goes into the filter; the version is dropped.
    EXPECT_EQ(request.FFilter, QStringLiteral("VantorixCanon Translation Files (*.vzt)"));
    EXPECT_EQ(request.FDefaultExt, QStringLiteral("vzt"));
    EXPECT_EQ(LastMessage(), (QStringList{QStringLiteral("Language"), QStringLiteral("Language exported successfully")}));
    EXPECT_EQ(FSettings.FLanguageRecentExportPath, QFileInfo(file).absolutePath() + QLatin1Char('/'));
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // One ITEM record for each of the five German rows.
    EXPECT_EQ(exported.readAll().count("ITEM"), 5);

    // Byte 1 separates the fields and byte 2 ends a record. The literals are split after each \x01
    // because a hex escape takes in all hex digits that follow, and "5", "C" and "F" are such
    // digits.
    const QString french = FFolder.Write(QStringLiteral("in/fr.vzt"),
                                         "DATA_VERSION\x01" "5.1\x02\r\n\r\nLANGUAGE\x01" "French\x02\r\n\r\n"
                                         "ITEM\x01" "Close\x01" "Fermer\x02\r\n");
    // Changed while the editor is open, to show that the filter is built at each click and not
    // once at creation.
    FSettings.FAppShortName = QStringLiteral("VantorixNikon 2.1.0.7");
    FDialogs->AnswerFile(french);
    FEditor->btnImport->click();
    // The newest entry is the success message, so the file dialog is the one before it.
    EXPECT_EQ(std::get<brxTFileRequest>(FDialogs->Asked()[FDialogs->Asked().size() - 2].FRequest).FFilter,
              QStringLiteral("VantorixNikon Translation Files (*.vzt)"));
    EXPECT_EQ(LastMessage(), (QStringList{QStringLiteral("Language"), QStringLiteral("Language imported successfully")}));
    EXPECT_EQ(FSettings.FLanguageRecentImportPath, QFileInfo(french).absolutePath() + QLatin1Char('/'));
    EXPECT_NE(FEditor->cbLanguage->findText(QStringLiteral("French")), -1) << "the new language is offered";
    // Importing a language adds it to the list but does not switch to it.
    EXPECT_EQ(FEditor->cbLanguage->currentText(), QStringLiteral("German"));
    EXPECT_FALSE(FEditor->gaImport->isVisible());

    // A language exported without translations imports as well.
    const QString bare = FFolder.Write(QStringLiteral("in/bare.vzt"),
                                       "DATA_VERSION\x01" "5.1\x02\r\n\r\nLANGUAGE\x01" "Welsh\x02\r\n\r\n");
    FDialogs->AnswerFile(bare);
    FEditor->btnImport->click();
    EXPECT_EQ(LastMessage(), (QStringList{QStringLiteral("Language"), QStringLiteral("Language imported successfully")}));

    const QString wrong = FFolder.Write(QStringLiteral("in/old.vzt"), "DATA_VERSION\x01" "5.2\x02\r\n");
    FDialogs->AnswerFile(wrong);
    FEditor->btnImport->click();
    EXPECT_EQ(LastMessage().value(1), QStringLiteral("Error: Could not import language"));

    FDialogs->AnswerFile(std::nullopt); // cancelled
    // Counted instead of read through LastMessage, which would still return the error of the
    // import before.
    const std::size_t asked = FDialogs->Asked().size();
    FEditor->btnImport->click();
    EXPECT_EQ(FDialogs->Asked().size(), asked + 1) << "only the file dialog, no message";
}

TEST_F(TranslationEditorTest, ExportSaysHowManyRowsItLeftOut)
{
    brxTDBConnection connection = FDatabase.Connection();
    // The line break in the English text makes this row one that the export leaves out. It is
    // added before the editor is shown, and the message then gains a third line that starts with
    // the count.
    connection.ExecuteProcedure(QStringLiteral("PR_SET_TRANS_ITEM"),
                                {QStringLiteral("German"), QStringLiteral("Two\nlines"), QStringLiteral("Zwei")});
    Show();
    FDialogs->AnswerFile(FFolder.File(QStringLiteral("de.vzt")));
    FEditor->btnExport->click();
    const QStringList message = LastMessage();
    // Stops here on a shorter list, because the lines below index into it.
    ASSERT_EQ(message.size(), 3);
    EXPECT_EQ(message[1], QStringLiteral("Language exported successfully"));
    EXPECT_TRUE(message[2].startsWith(QLatin1String("1 "))) << message[2].toStdString();

    FDialogs->AnswerFile(FFolder.File(QStringLiteral("no/such/folder/de.vzt")));
    FEditor->btnExport->click();
    EXPECT_EQ(LastMessage().value(1), QStringLiteral("Error: Could not save Language"));
}

TEST_F(TranslationEditorTest, ClosingOnlyHidesAndKeepsThePlacement)
{
    Show();
    EXPECT_EQ(FEditor->geometry(), QRect(20, 20, 1000, 650)) << "the defaults";
    // Differs from the default in all four numbers, so neither the stored values nor the restored
    // geometry can match by chance.
    FEditor->setGeometry(40, 50, 900, 600);
    FEditor->btnClose->click();
    // Frees whatever closing has marked for deletion. The editor must outlast this, and the
    // assertion stops the test before a freed window would be used.
    vtest::ToolWindowHost::FreeClosedWindows();
    ASSERT_EQ(frmTranslation(), FEditor);
    EXPECT_FALSE(FEditor->isVisible());
    EXPECT_EQ(FHost.StoredInteger(QStringLiteral("frmTranslationLeft")), 40);
    EXPECT_EQ(FHost.StoredInteger(QStringLiteral("frmTranslationWidth")), 900);
    Show();
    EXPECT_EQ(FEditor->geometry(), QRect(40, 50, 900, 600));
}

} // namespace

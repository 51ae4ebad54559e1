/*
 * Opens the real dialog boxes through the Dlg functions and answers them from scripts. Then queues
 * a script for one window, and scripts are taken in the order they were queued, so a test queues
 * them before the call that opens the window, nested boxes included. The script works the window
 * with keys and clicks; once the call has returned, the test checks the result and the value
 * handed back. The file dialog tests add a temporary folder with known contents.
 */
#include "foundation/dialogs/TfrmInputBoxFloat.h"
#include "foundation/dialogs/TfrmInputBoxInteger.h"
#include "foundation/dialogs/TfrmInputBoxString.h"
#include "foundation/dialogs/TfrmShowNotice.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsEdit.h"
#include "tests/support/TempFolder.h"
#include "tests/support/dialogs/DialogServiceScope.h"
#include "tests/support/dialogs/ScriptedDialogService.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The real boxes, driven by keys as a user would drive them.
class InputBoxesTest : public ::testing::Test
{
protected:
    // Gives a script the window as the box type it expects. A window of another type fails the
    // test with its class name in the message.
    template <class TBox> static TBox &Box(QWidget &AWindow)
    {
        auto *box = dynamic_cast<TBox *>(&AWindow);
        EXPECT_NE(box, nullptr) << AWindow.metaObject()->className();
        return *box;
    }
    // Replaces the edit's text by typing and presses Enter.
    static void TypeAndEnter(TsEdit *AEdit, const QString &AText)
    {
        // Cleared first because the typed keys go in at the cursor. With an empty text no key
        // follows but Enter, which is how the blank cases are made.
        AEdit->clear();
        QTest::keyClicks(AEdit, AText);
        QTest::keyClick(AEdit, Qt::Key_Return);
    }

    // The first entry becomes the window title, the rest become labels.
    const QStringList FLines{QStringLiteral("Frame Rate"), QStringLiteral("Frames per second:")};
    // Belongs to the fixture, so a test starts with a service of its own and no scripts left from
    // another test.
    vtest::DialogServiceScope<vtest::ScriptedDialogService> FService;
};

TEST_F(InputBoxesTest, TheIntegerBoxRefusesValuesOutsideItsRangeAndStaysOpen)
{
    FService->Then([](QWidget &AWindow) {
        auto &box = Box<TfrmInputBoxInteger>(AWindow);
        EXPECT_EQ(box.txtMsg->text(), QStringLiteral("8"));
        EXPECT_EQ(box.txtMsg->cursorPosition(), 1);
        // 0 and 31 lie just outside the range of 1 to 30. The last two leave the box without a
        // number, since blanks are not digits and do not get in.
        for (const char *refused : {"0", "31", "", "  "}) {
            TypeAndEnter(box.txtMsg, QString::fromLatin1(refused));
            EXPECT_TRUE(box.isVisible()) << "accepted \"" << refused << "\"";
        }
        // Only digits, at most eight of them.
        TypeAndEnter(box.txtMsg, QStringLiteral("-1a2.5x123456789"));
        // The digits typed are 125123456789, and the first eight of them are kept. The number is
        // far above 30, so the Enter that follows is refused as well.
        EXPECT_EQ(box.txtMsg->text(), QStringLiteral("12512345"));
        EXPECT_TRUE(box.isVisible());
        TypeAndEnter(box.txtMsg, QStringLiteral("30"));
        EXPECT_FALSE(box.isVisible());
    });
    int rate = 8;
    EXPECT_TRUE(DlgInputInteger(FLines, QRect(), 1, 30, rate));
    // The caller's variable takes the last, accepted entry and none of the refused ones.
    EXPECT_EQ(rate, 30);
}

// The eight characters limit typing only: a larger starting value (the capture counter
// goes up to 1000000000) shows whole, and Ok hands it back unchanged.
TEST_F(InputBoxesTest, NineDigitCounterShowsWholeAndOkKeepsIt)
{
    FService->Then([](QWidget &AWindow) {
        auto &box = Box<TfrmInputBoxInteger>(AWindow);
        EXPECT_EQ(box.txtMsg->text(), QStringLiteral("123456789"));
        EXPECT_EQ(box.txtMsg->cursorPosition(), 9);
        box.txtMsg->end(false); // typed after the value, not over it
        QTest::keyClick(box.txtMsg, Qt::Key_0);
        // The text already exceeds eight characters, so a tenth one is refused rather than the
        // nine being cut down.
        EXPECT_EQ(box.txtMsg->text(), QStringLiteral("123456789")) << "no digit typed past the value";
        QTest::keyClick(box.txtMsg, Qt::Key_Return);
        EXPECT_FALSE(box.isVisible());
    });
    int counter = 123456789;
    EXPECT_TRUE(DlgInputInteger({QStringLiteral("Set Counter"), QStringLiteral("Enter new counter value for @MCT")},
                                QRect(), 0, 1000000000, counter));
    EXPECT_EQ(counter, 123456789);

    // Shortened by the user, it takes no more than eight typed characters again.
    FService->Then([](QWidget &AWindow) {
        auto &box = Box<TfrmInputBoxInteger>(AWindow);
        // Two backspaces leave 1234567, and the 5 then fits as the eighth character, giving
        // 12345675. The counter still holds the nine digits from the first call.
        box.txtMsg->end(false);
        QTest::keyClick(box.txtMsg, Qt::Key_Backspace);
        QTest::keyClick(box.txtMsg, Qt::Key_Backspace);
        QTest::keyClick(box.txtMsg, Qt::Key_5);
        QTest::keyClick(box.txtMsg, Qt::Key_Return);
    });
    EXPECT_TRUE(DlgInputInteger({QStringLiteral("Set Counter")}, QRect(), 0, 1000000000, counter));
    EXPECT_EQ(counter, 12345675);

    // The float box follows the same rule: 1234.5678 has nine characters and must come back with
    // no digit lost.
    FService->Then([](QWidget &AWindow) {
        auto &box = Box<TfrmInputBoxFloat>(AWindow);
        EXPECT_EQ(box.txtMsg->text(), QStringLiteral("1234.5678"));
        QTest::keyClick(box.txtMsg, Qt::Key_Return);
    });
    double seconds = 1234.5678;
    EXPECT_TRUE(DlgInputFloat({QStringLiteral("Set Bulb Duration")}, QRect(), 2, 3590, seconds));
    EXPECT_DOUBLE_EQ(seconds, 1234.5678);
}

TEST_F(InputBoxesTest, EscCancelAndTheCloseButtonKeepTheCallersValue)
{
    // The ways out are tried on both the integer and the string box. The common base class is
    // enough for the cast, as the scripts need just the edit and the cancel button.
    const std::function<void(QWidget &)> cancels[] = {
        [](QWidget &AWindow) { QTest::keyClick(&AWindow, Qt::Key_Escape); },
        [](QWidget &AWindow) { Box<brxTInputBox>(AWindow).btnCancel->click(); },
        [](QWidget &AWindow) { AWindow.close(); },
    };
    for (const auto &cancel : cancels) {
        FService->Then([&](QWidget &AWindow) {
            // 99 is above the maximum of 30, so Enter is refused and the box is still open with
            // changed text when it is cancelled. An accepted number would close it too early.
            TypeAndEnter(Box<brxTInputBox>(AWindow).txtMsg, QStringLiteral("99"));
            cancel(AWindow);
            EXPECT_FALSE(AWindow.isVisible());
        });
        int value = 5;
        EXPECT_FALSE(DlgInputInteger(FLines, QRect(), 1, 30, value));
        EXPECT_EQ(value, 5);

        FService->Then([&](QWidget &AWindow) {
            // Set directly instead of typed with Enter, because this text is valid and Enter would
            // accept it before the cancel.
            Box<brxTInputBox>(AWindow).txtMsg->setText(QStringLiteral("New name"));
            cancel(AWindow);
        });
        QString name = QStringLiteral("Old name");
        EXPECT_FALSE(DlgInputString(FLines, QRect(), 32, name, true));
        EXPECT_EQ(name, QStringLiteral("Old name"));
    }
}

TEST_F(InputBoxesTest, TheStringBoxRefusesBlankTextAndTrimsTheAnswer)
{
    FService->Then([](QWidget &AWindow) {
        auto &box = Box<TfrmInputBoxString>(AWindow);
        EXPECT_EQ(box.txtMsg->text(), QStringLiteral("Old"));
        // Neither an empty text nor one of blanks may be accepted, so the caller cannot receive a
        // name that trims to nothing.
        for (const char *refused : {"", "   "}) {
            TypeAndEnter(box.txtMsg, QString::fromLatin1(refused));
            EXPECT_TRUE(box.isVisible()) << "accepted \"" << refused << "\"";
        }
        // The outer blanks go and the one inside stays, so Job 1 is what the caller receives.
        box.txtMsg->setText(QStringLiteral("  Job 1  "));
        box.btnOk->click();
        EXPECT_FALSE(box.isVisible());
    });
    QString job = QStringLiteral("Old");
    EXPECT_TRUE(DlgInputString(FLines, QRect(), 32, job, true));
    EXPECT_EQ(job, QStringLiteral("Job 1"));
}

TEST_F(InputBoxesTest, FileNameCharactersCanNeitherBeTypedNorPastedNorDropped)
{
    FService->Then([](QWidget &AWindow) {
        auto &box = Box<TfrmInputBoxString>(AWindow);
        EXPECT_TRUE(box.FileNameRestrictions);
        TsEdit *edit = box.txtMsg;
        // The caller's text is empty here, so what the edit shows from now on comes from the steps
        // below.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("a:b\\c"));
        EXPECT_EQ(edit->text(), QStringLiteral("abc"));
        // The remaining refused characters, typed in one go. Comma and semicolon are among them,
        // and the text has to stay as it was.
        QTest::keyClicks(edit, QStringLiteral("\"*,/;<>?|"));
        EXPECT_EQ(edit->text(), QStringLiteral("abc"));

        QGuiApplication::clipboard()->setText(QStringLiteral("x:y*z"));
        // The cursor goes behind the a. Of x:y*z the paste keeps xyz, which gives axyzbc and moves
        // the cursor from 1 to 4, past what was really inserted and not past the five characters
        // on the clipboard.
        edit->setCursorPosition(1);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("axyzbc"));
        EXPECT_EQ(edit->cursorPosition(), 4);
        // What a drop inserts takes the same road.
        edit->insert(QStringLiteral("<1>"));
        // The insertion goes in at cursor 4, between z and b, and loses its angle brackets.
        EXPECT_EQ(edit->text(), QStringLiteral("axyz1bc"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QString folder;
    // The true at the end is what the box shows as FileNameRestrictions; the next test passes
    // false.
    EXPECT_TRUE(DlgInputString(FLines, QRect(), 32, folder, true));
    EXPECT_EQ(folder, QStringLiteral("axyz1bc"));
}

TEST_F(InputBoxesTest, WithoutTheRestrictionEveryCharacterIsTakenUpToTheMaximumLength)
{
    FService->Then([](QWidget &AWindow) {
        auto &box = Box<TfrmInputBoxString>(AWindow);
        TypeAndEnter(box.txtMsg, QStringLiteral("a:b/c?defgh"));
    });
    QString text;
    EXPECT_TRUE(DlgInputString(FLines, QRect(), 8, text, false));
    // Eleven characters were typed and the maximum is 8, so fgh is dropped. Colon, slash and
    // question mark stay and count towards the length.
    EXPECT_EQ(text, QStringLiteral("a:b/c?de"));
}

TEST_F(InputBoxesTest, TheFloatBoxReadsAPointAndReportsTextThatIsNoNumber)
{
    FService->Then([](QWidget &AWindow) {
        auto &box = Box<TfrmInputBoxFloat>(AWindow);
        EXPECT_EQ(box.txtMsg->text(), QStringLiteral("2.5"));
        // Below the minimum: refused without a word.
        TypeAndEnter(box.txtMsg, QStringLiteral("1.5"));
        EXPECT_TRUE(box.isVisible());
        // Digits and points only; several points do not convert: reported, and still open.
        TypeAndEnter(box.txtMsg, QStringLiteral("1,2.3.4"));
        // The comma was dropped on typing, which joins 1 and 2 to 12. The box keeps the faulty
        // text after the report, so the user can correct it.
        EXPECT_EQ(box.txtMsg->text(), QStringLiteral("12.3.4"));
        EXPECT_TRUE(box.isVisible());
        TypeAndEnter(box.txtMsg, QStringLiteral("12.75"));
        EXPECT_FALSE(box.isVisible());
    });
    // This script is used while the one above is still running: the Enter after 1,2.3.4 opens the
    // message on top of the float box. The message takes the caption of that box as its title.
    FService->Then([](QWidget &AWindow) {
        auto &message = Box<QMessageBox>(AWindow);
        EXPECT_EQ(message.windowTitle(), QStringLiteral("Bulb"));
        EXPECT_TRUE(message.text().contains(QStringLiteral("'12.3.4' is not a valid")))
            << message.text().toStdString();
        message.buttons().first()->click();
    });
    double seconds = 2.5;
    EXPECT_TRUE(
        DlgInputFloat({QStringLiteral("Bulb"), QStringLiteral("Seconds:")}, QRect(), 2, 3590, seconds));
    EXPECT_EQ(seconds, 12.75);
    // Two windows and no third: the value below the minimum opened no message, and the float box
    // was not opened again after the error.
    EXPECT_EQ(FService->Runs(),
              QStringList({QStringLiteral("frmInputBoxFloat"), QStringLiteral("QMessageBox")}));
}

// The result says whether to continue, the reference says whether the box was ticked, and the two
// are independent. Cancel and Esc with the box ticked therefore return false and still hand back
// true.
TEST_F(InputBoxesTest, TheNoticeReturnsItsBoxWhicheverButtonClosesIt)
{
    const struct
    {
        const char *FName;
        bool FTick;
        std::function<void(TfrmShowNotice &)> FClose;
        bool FContinue;
    } cases[] = {
        {"Cancel with the box ticked", true, [](TfrmShowNotice &ANotice) { ANotice.btnCancel->click(); },
         false},
        {"Esc with the box ticked", true,
         [](TfrmShowNotice &ANotice) { QTest::keyClick(&ANotice, Qt::Key_Escape); }, false},
        {"Continue", false, [](TfrmShowNotice &ANotice) { ANotice.btnContinue->click(); }, true},
        {"Enter with the box ticked", true,
         [](TfrmShowNotice &ANotice) { QTest::keyClick(ANotice.cbNeverAgain, Qt::Key_Return); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FName);
        FService->Then([&](QWidget &AWindow) {
            auto &notice = Box<TfrmShowNotice>(AWindow);
            // In the Continue case doNotShow comes in as true, so this also shows that the box
            // starts unticked whatever the caller passes.
            EXPECT_FALSE(notice.cbNeverAgain->isChecked());
            EXPECT_TRUE(notice.windowFlags() & Qt::WindowStaysOnTopHint);
            if (c.FTick)
                notice.cbNeverAgain->click();
            c.FClose(notice);
        });
        // Starts as the opposite of the expected value, so a notice that failed to write it back
        // would be caught.
        bool doNotShow = !c.FTick;
        EXPECT_EQ(DlgShowNotice({QStringLiteral("DSUSB Trigger"), QStringLiteral("Connect the cable.")},
                                QRect(), doNotShow),
                  c.FContinue);
        EXPECT_EQ(doNotShow, c.FTick);
    }
}

// Width: the widest line plus 50 (or the box's own minimum); centred on the caller.
TEST_F(InputBoxesTest, BoxesAreAsWideAsTheWidestLinePlus50AndCentredOnTheCaller)
{
    // Placed last of the three entries, so a width taken from the first label alone would be too
    // small.
    const QString longLine =
        QStringLiteral("A line long enough to decide the width of every one of these boxes");
    const QStringList lines{QStringLiteral("Caption"), QStringLiteral("Short"), longLine};
    const QRect caller(100, 80, 1200, 700);
    // Takes the expected width from the script and derives the position from the width the window
    // really has, so size and centring fail separately.
    auto checkSize = [&](QWidget &AWindow, int AExpectedWidth) {
        EXPECT_EQ(AWindow.width(), AExpectedWidth) << AWindow.objectName().toStdString();
        EXPECT_EQ(AWindow.pos(), QPoint(caller.x() + HalfDifference(caller.width(), AWindow.width()),
                                        caller.y() + HalfDifference(caller.height(), AWindow.height())));
        // Every line shows on one row: the labels are at least as wide as their text.
        for (const QLabel *label : AWindow.findChildren<QLabel *>())
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    };
    // Measured with the window's own font, because the width of the line depends on the font in
    // use.
    auto widest = [&](QWidget &AWindow) { return AWindow.fontMetrics().horizontalAdvance(longLine) + 50; };

    // The five scripts belong to the five calls below, in this order: notice, string box, integer
    // box, wide string box, integer box with short lines. Moving a call means moving its script.
    FService->Then([&](QWidget &AWindow) { checkSize(AWindow, widest(AWindow)); });
    FService->Then([&](QWidget &AWindow) { checkSize(AWindow, widest(AWindow)); });
    FService->Then([&](QWidget &AWindow) { checkSize(AWindow, widest(AWindow)); });
    // A string box widens to 6 pixels per character it takes.
    FService->Then([&](QWidget &AWindow) { checkSize(AWindow, 6 * 250); });
    // A box with short lines keeps its minimum width of 200.
    FService->Then([&](QWidget &AWindow) { checkSize(AWindow, 200); });

    bool doNotShow = false;
    DlgShowNotice(lines, caller, doNotShow);
    QString text = QStringLiteral("x");
    // At 6 pixels a character, 10 characters would ask for 60, so the long line decides the width
    // here.
    DlgInputString(lines, caller, 10, text, true);
    int value = 1;
    DlgInputInteger(lines, caller, 1, 30, value);
    // 250 characters ask for 1500 pixels, more than the long line and more than the caller's 1200.
    // The box is still centred, so its left edge lies to the left of the caller's.
    DlgInputString(lines, caller, 250, text, true);
    DlgInputInteger({QStringLiteral("Caption"), QStringLiteral("Short")}, caller, 1, 30, value);
}

// The rule concerns the horizontal position; vertically the notice is still centred on the caller.
TEST_F(InputBoxesTest, TheNoticeKeepsTheCallersLeftEdgeWhenCentringWouldPutItOffTheLeft)
{
    const QRect caller(40, 100, 100, 100);
    FService->Then([&](QWidget &AWindow) {
        // Makes sure the case is really met. With a width of 202 centring would give 40 + (100 -
        // 202) / 2 = -11, so the notice has to fall back to the caller's left edge at 40.
        EXPECT_GT(AWindow.width(), 200);
        EXPECT_EQ(AWindow.pos(), QPoint(40, caller.y() + HalfDifference(caller.height(), AWindow.height())));
    });
    bool doNotShow = false;
    DlgShowNotice(
        {QStringLiteral("Notice"), QStringLiteral("A line that makes the notice wider than the caller")},
        caller, doNotShow);
}

TEST_F(InputBoxesTest, ACaptionWithoutLinesGivesBoxesWithoutLabels)
{
    // The list holds nothing but the caption, so no label may be made for it, not even an empty
    // one.
    FService->Then([](QWidget &AWindow) {
        EXPECT_TRUE(AWindow.findChildren<QLabel *>().isEmpty());
        EXPECT_EQ(AWindow.windowTitle(), QStringLiteral("Only a caption"));
    });
    // The same list given to a string box, which builds its labels under the same rule as the
    // notice.
    FService->Then([](QWidget &AWindow) { EXPECT_TRUE(AWindow.findChildren<QLabel *>().isEmpty()); });
    bool doNotShow = false;
    DlgShowNotice({QStringLiteral("Only a caption")}, QRect(), doNotShow);
    QString text;
    DlgInputString({QStringLiteral("Only a caption")}, QRect(), 10, text, true);
}

TEST_F(InputBoxesTest, MessageAndQuestionAreThePlatformsBoxesWithTheJoinedLines)
{
    FService->Then([](QWidget &AWindow) {
        auto &box = Box<QMessageBox>(AWindow);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Storage"));
        // The title is taken from the first entry and does not appear in the text. The others are
        // joined with an empty line between them.
        EXPECT_EQ(box.text(), QStringLiteral("Unable to create folder.\n\n/images/2024"));
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        ASSERT_EQ(box.buttons().size(), 1);
        box.buttons().first()->click();
    });
    DlgShowMessage({QStringLiteral("Storage"), QStringLiteral("Unable to create folder."),
                    QStringLiteral("/images/2024")});

    // Yes is the one answer that gives true; leaving the question with Esc counts as No.
    const struct
    {
        const char *FAction;
        bool FYes;
    } answers[] = {{"Yes", true}, {"No", false}, {"Esc", false}};
    for (const auto &answer : answers) {
        FService->Then([&](QWidget &AWindow) {
            auto &box = Box<QMessageBox>(AWindow);
            EXPECT_EQ(box.icon(), QMessageBox::Question);
            // Two buttons, so the loop below can find Yes or No by its text without depending on
            // the order in which the platform places them.
            ASSERT_EQ(box.buttons().size(), 2);
            if (QString::fromLatin1(answer.FAction) == QLatin1String("Esc")) {
                QTest::keyClick(&box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton *button : box.buttons())
                if (button->text() == QLatin1String(answer.FAction))
                    button->click();
        });
        EXPECT_EQ(DlgConfirm({QStringLiteral("Thumbnail Cache"), QStringLiteral("Validate?")}), answer.FYes)
            << answer.FAction;
    }
}

// Inherits the scripted service and the helpers, and adds a folder holding one file and one
// subfolder for the dialogs to find.
class FileDialogsTest : public InputBoxesTest
{
protected:
    void SetUp() override
    {
        // The content does not matter; the file has to exist so that it can be opened and so that
        // saving over it raises the question.
        FFolder.Write(QStringLiteral("profile.txt"), "x");
        QDir(FFolder.Path()).mkdir(QStringLiteral("images"));
    }
    // Chooses a name in the file dialog as a user types it, and confirms it.
    static void Choose(QWidget &AWindow, const QString &AName)
    {
        // fileNameEdit is the object name inside Qt's own file dialog. A native dialog of the
        // platform would have no such child, and the check below would stop the helper.
        auto *name = AWindow.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Typed into the focused name box, the name replaces the files selected before.
        AWindow.activateWindow();
        name->setFocus();
        // Activation is asynchronous on many platforms, so the helper waits for it before it
        // changes the name.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&AWindow));
        name->setText(AName);
        QTest::keyClick(name, Qt::Key_Return);
        // Confirming has to close the dialog at once, also when the name exists and a question is
        // to follow: that question belongs to a later window.
        EXPECT_FALSE(AWindow.isVisible());
    }

    vtest::TempFolder FFolder;
};

TEST_F(FileDialogsTest, OpenAndFolderDialogsHandBackTheChosenPath)
{
    FService->Then([&](QWidget &AWindow) {
        auto &dialog = Box<QFileDialog>(AWindow);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Open Profile"));
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        // Compared in canonical form, because a temporary folder may be reached through a symbolic
        // link and the two spellings would then differ.
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(FFolder.Path()).canonicalPath());
        Choose(AWindow, QStringLiteral("profile.txt"));
    });
    // Answers the second open call below, which is cancelled.
    FService->Then([](QWidget &AWindow) { QTest::keyClick(&AWindow, Qt::Key_Escape); });
    FService->Then([&](QWidget &AWindow) {
        EXPECT_EQ(Box<QFileDialog>(AWindow).fileMode(), QFileDialog::Directory);
        // Given as a full path, unlike the bare file name above, which is resolved against the
        // folder the dialog opened in.
        Choose(AWindow, FFolder.File(QStringLiteral("images")));
    });
    const auto opened =
        DlgOpenFile(QStringLiteral("Open Profile"), FFolder.Path(), QStringLiteral("Text (*.txt)"));
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(QFileInfo(*opened).canonicalFilePath(),
              QFileInfo(FFolder.File(QStringLiteral("profile.txt"))).canonicalFilePath());
    // A cancelled dialog gives no value at all, so the caller can tell it from a chosen path. An
    // empty filter is accepted here.
    EXPECT_EQ(DlgOpenFile(QStringLiteral("Open Profile"), FFolder.Path(), QString()), std::nullopt);
    const auto folder = DlgSelectFolder(QStringLiteral("Select Folder"), FFolder.Path());
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(QFileInfo(*folder).canonicalFilePath(),
              QFileInfo(FFolder.File(QStringLiteral("images"))).canonicalFilePath());
}

TEST_F(FileDialogsTest, SavingOverAFileAsksFirstAndNoLetsTheUserChooseAgain)
{
    // The scripts describe three windows in a row: the save dialog, the question about the
    // existing file, and the save dialog once more after the refusal.
    FService->Then([](QWidget &AWindow) { Choose(AWindow, QStringLiteral("profile.txt")); });
    FService->Then([](QWidget &AWindow) {
        auto &question = Box<QMessageBox>(AWindow);
        // The question names the file without its folder.
        EXPECT_EQ(question.text(),
                  QStringLiteral("profile.txt already exists.\n\nDo you want to replace it?"));
        // Esc stands for No. It returns the user to the save dialog and does not end the whole
        // call without a result.
        QTest::keyClick(&question, Qt::Key_Escape);
    });
    FService->Then([](QWidget &AWindow) { Choose(AWindow, QStringLiteral("report")); });
    const auto saved =
        DlgSaveFile(QStringLiteral("Save Report"), FFolder.Path(), QString(), QStringLiteral("txt"));
    ASSERT_TRUE(saved.has_value());
    // report was typed without an extension, so the default one, txt, is added. The result is the
    // second choice, not the refused profile.txt.
    EXPECT_EQ(QFileInfo(*saved).fileName(), QStringLiteral("report.txt"));
}

} // namespace

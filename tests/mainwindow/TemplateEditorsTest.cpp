// The folder and file-name templates, the token menu, the path preview, the counter and
// the metadata clearing; the Ask tab built from the templates.

#include "catalogue/storage/brxTImageStorage.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsPanel.h"
#include "mainwindow/ask/TAskList.h"
#include "mainwindow/ask/TfrmAskSetup.h"
#include "mainwindow/capture/brxTTemplateKeyFilter.h"
#include "tests/mainwindow/CaptureFilingFixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

namespace {

// The tests put templates into the real window's edits, run the window's handlers or deliver a
// JPEG as if a camera had sent it, and compare the edits, the preview label or the names of the
// filed pictures. The edit left last is shared state: it decides which submenus the token menu
// shows and where a token is inserted, so the cases call an exit handler first. Dialogs are
// answered from a queue, which has to be filled before the call that opens them. The Ask tests
// build one box per @ASK token found in the templates and follow its value into the preview, the
// folder name and the metadata.
class TemplateEditors : public CaptureFilingFixture
{
protected:
    // Types one character into the edit as a key press.
    static void Type(QWidget *AEdit, QChar ACharacter)
    {
        // Qt's key codes for letters are those of the capitals, while the text carries the
        // character as typed: 'a' is sent as key 0x41 with the text "a".
        QKeyEvent press(QEvent::KeyPress, ACharacter.toUpper().unicode(), Qt::NoModifier, QString(ACharacter));
        // sendEvent delivers before it returns and passes the event filters, so the edit can be
        // read right after the last character.
        QApplication::sendEvent(AEdit, &press);
    }

    QString Preview() const { return Main().lblStorageExData->text(); }
};

TEST_F(TemplateEditors, KeysAPathCannotHoldAreRefusedWhileTyping)
{
    TfrmMain &main = Main();
    // Of the eleven characters between a and b the folder keeps only the slash and the colon,
    // giving "a/:b"; the file name keeps none of them, giving "ab".
    const QString typed = QStringLiteral("a\"*,/;<>?|:\\b");
    const struct
    {
        TsEdit *FEdit;
        QString FExpected;
    } cases[] = {
        {main.edtFolder, QStringLiteral("a/:b")},
        {main.edtFileName, QStringLiteral("ab")},
    };
    for (const auto &c : cases) {
        c.FEdit->clear();
        States().Refresh(); // the rules of the started window
        // A disabled edit takes no keys and would stay empty, which would look like a filter
        // refusing everything.
        ASSERT_TRUE(c.FEdit->isEnabled()) << States().StateList().join(u',').toStdString();
        for (const QChar character : typed)
            Type(c.FEdit, character);
        EXPECT_EQ(c.FEdit->text(), c.FExpected) << c.FEdit->objectName().toStdString();
    }
    // Pasted text is not filtered; the preview says so.
    main.edtFileName->setText(QStringLiteral("IMG|1"));
    main.CalcTestPath();
    EXPECT_EQ(Preview(), QStringLiteral("Invalid path characters"));
    EXPECT_EQ(main.lblStorageExData->toolTip(), QStringLiteral("Invalid path characters"));
}

TEST_F(TemplateEditors, LeavingAnEditCleansItUpAndMakesItTheTokensTarget)
{
    TfrmMain &main = Main();
    // The blanks go first, then at most one leading backslash, then at most one leading slash.
    // That order turns "\/IMG_@MCT" into "IMG_@MCT", while "//IMG" and "\\IMG" each lose a single
    // character and keep the second separator.
    const struct
    {
        QString FTyped;
        QString FLeft;
    } names[] = {
        {QStringLiteral(" \\/IMG_@MCT "), QStringLiteral("IMG_@MCT")},
        {QStringLiteral("//IMG"), QStringLiteral("/IMG")},
        {QStringLiteral("\\\\IMG"), QStringLiteral("\\IMG")},
        {QStringLiteral("   "), QStringLiteral("   ")}, // a blank text is left as it is
        {QStringLiteral("IMG"), QStringLiteral("IMG")},
    };
    for (const auto &n : names) {
        main.edtFileName->setText(n.FTyped);
        main.edtFileNameExit();
        EXPECT_EQ(main.edtFileName->text(), n.FLeft) << n.FTyped.toStdString();
        // The file name is source 2, and it becomes the target even when the clean-up had nothing
        // to change.
        EXPECT_EQ(main.RecentInsertTokenSource(), 2);
    }
    // Unlike the file name, a blank folder is not left alone: the documents folder takes its
    // place.
    main.edtFolder->setText(QStringLiteral("   "));
    main.edtFolderExit();
    EXPECT_EQ(main.edtFolder->text(), GetMyDocumentsFolder());
    EXPECT_EQ(main.RecentInsertTokenSource(), 1);
    // The metadata edits share one handler and pass their own number, which is stored as it is; 1
    // and 2 belong to the folder and the file name.
    main.edtIPTCExit(9);
    EXPECT_EQ(main.RecentInsertTokenSource(), 9);

    // Leaving an edit for another control (the keywords are the twelfth source); a switch
    // to another window is no leaving.
    QFocusEvent toControl(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(main.edtIPTCKeywords, &toControl);
    EXPECT_EQ(main.RecentInsertTokenSource(), 12);
    QFocusEvent toWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // Leaving the file name for another control would make the source 2, so the 12 that remains
    // shows that this event was ignored.
    QApplication::sendEvent(main.edtFileName, &toWindow);
    EXPECT_EQ(main.RecentInsertTokenSource(), 12);
}

TEST_F(TemplateEditors, ATokenGoesToTheCaretOfTheEditLeftLastWhenThatEditTakesIt)
{
    TfrmMain &main = Main();
    // A caret of -1 marks a token the edit refuses: folder tokens in the file name, file tokens in
    // the folder, @EXT in source 8. Otherwise the token goes in at the caret, which ends up behind
    // it: "/a/b" with the caret at 2 becomes "/a@EXT/b" with the caret at 2 + 4 = 6. Source 0
    // sends the token to the folder.
    const struct
    {
        int FSource;
        const char *FAction;
        QString FText;
        int FCaret;
        TsEdit *FTarget;
        QString FExpected;
        int FCaretAfter;
    } cases[] = {
        {2, "actTokensFileMCT", QStringLiteral("IMG_"), 4, main.edtFileName, QStringLiteral("IMG_@MCT"), 8},
        {2, "actTokensFolderD1", QStringLiteral("IMG_"), 4, main.edtFileName, QStringLiteral("IMG_"), -1},
        {1, "actTokensFileDT1", QStringLiteral("/pics"), 5, main.edtFolder, QStringLiteral("/pics"), -1},
        {1, "actTokensFolderD1", QStringLiteral("/pics/"), 6, main.edtFolder, QStringLiteral("/pics/@D1"), 9},
        {0, "actTokensFolderEXT", QStringLiteral("/a/b"), 2, main.edtFolder, QStringLiteral("/a@EXT/b"), 6},
        {4, "actTokensAsk3", QStringLiteral("Lyon"), 0, main.edtIPTCCity, QStringLiteral("@ASK3Lyon"), 5},
        {16, "actTokensFolderBD9", QStringLiteral("ref"), 3, main.edtIPTCTransmissionReference,
         QStringLiteral("ref@BD9"), 7},
        {8, "actTokensFolderEXT", QStringLiteral("text"), 2, main.edtIPTCDescription, QStringLiteral("text"), -1},
        {1, "actTokensFolderJOB", QStringLiteral("x"), 1, main.edtFolder, QStringLiteral("x@JOB"), 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FAction);
        if (c.FSource == 1)
            main.edtFolderExit();
        else if (c.FSource == 2)
            main.edtFileNameExit();
        else
            main.edtIPTCExit(c.FSource);
        // The text is set after the exit handler, whose clean-up could otherwise change what the
        // case starts from. The caret follows the text because setText moves it to the end.
        c.FTarget->setText(c.FText);
        c.FTarget->setCursorPosition(c.FCaret);
        QAction *action = main.TokenAction(QLatin1String(c.FAction));
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(c.FTarget->text(), c.FExpected);
        if (c.FCaretAfter >= 0) {
            EXPECT_EQ(c.FTarget->cursorPosition(), c.FCaretAfter);
        }
    }
}

TEST_F(TemplateEditors, TheTokenMenuShowsTheSubmenusOfTheEditLeftLast)
{
    TfrmMain &main = Main();
    // Ask and batch tokens are offered for every source but 0; the folder and file-name submenus
    // each belong to their own edit alone, so a metadata edit such as 7 sees neither.
    const struct
    {
        int FSource;
        bool FFolder, FFilename, FAsk, FBatch;
    } cases[] = {
        {0, false, false, false, false},
        {1, true, false, true, true},
        {2, false, true, true, true},
        {7, false, false, true, true},
    };
    // No handler is called for source 0, so that case relies on the window not having recorded any
    // edit yet and has to stay first.
    for (const auto &c : cases) {
        if (c.FSource == 1)
            main.edtFolderExit();
        else if (c.FSource == 2)
            main.edtFileNameExit();
        else if (c.FSource > 0)
            main.edtIPTCExit(c.FSource);
        // The visibility is worked out when the menu is about to open, so each case needs its own
        // call.
        main.memInsertTokensPopup();
        EXPECT_EQ(main.mnuTokensFolder->menuAction()->isVisible(), c.FFolder) << c.FSource;
        EXPECT_EQ(main.mnuTokensFilename->menuAction()->isVisible(), c.FFilename) << c.FSource;
        EXPECT_EQ(main.mnuTokensAsk->menuAction()->isVisible(), c.FAsk) << c.FSource;
        EXPECT_EQ(main.mnuTokensBatch->menuAction()->isVisible(), c.FBatch) << c.FSource;
    }
}

TEST_F(TemplateEditors, ThePreviewNamesTheNextCaptureWithoutMovingAnyCounter)
{
    TfrmMain &main = Main();
    brxTImageStorage &storage = *main.ImageStorage();
    // Four is the width of the number: counter 1 is shown as 0001.
    storage.FMCTCounterLeadingZeroes = 4;
    main.edtFileName->setText(QStringLiteral("IMG_@MCT"));
    main.CalcTestPath();
    EXPECT_EQ(Preview(), FCaptures.Path() + QStringLiteral("/IMG_0001.jpg"));
    EXPECT_EQ(main.lblStorageExData->toolTip(), Preview());

    main.edtFolder->setText(QStringLiteral("//server/share"));
    main.CalcTestPath();
    // A network path gets a text of its own, different from the one for characters a path cannot
    // hold.
    EXPECT_EQ(Preview(), QStringLiteral("Invalid Path"));
    main.edtFolder->setText(FCaptures.Path());

    // Typing while a focus stack runs: the stack's count and time stamp stay.
    main.WorkflowTabs().FFSSlices = 5;
    // The state has to be set before the capture is delivered, so that this picture is filed as a
    // slice and the stack's count and time stamp are in use when they are noted below.
    States().AddState(gsInProcessStackingCapture);
    Deliver(QStringLiteral("jpg"), Jpeg());
    const int stack = storage.FCounterStack;
    const int mainCounter = storage.FCounterMain;
    const double stamp = storage.FTimeStamp;
    // The two switches are kept as text so that one comparison covers both and a failure prints
    // them.
    const QStringList switches{QString::number(storage.FIsStacking), QString::number(storage.FIsBurst)};
    for (int i = 0; i < 3; ++i)
        main.CalcTestPath();
    // The preview really went through the stack's naming, so the unchanged values below are not
    // due to it skipping that part.
    EXPECT_TRUE(Preview().startsWith(FCaptures.Path() + QStringLiteral("/Stack"))) << Preview().toStdString();
    EXPECT_EQ(storage.FCounterStack, stack);
    EXPECT_EQ(storage.FCounterMain, mainCounter);
    EXPECT_EQ(storage.FTimeStamp, stamp);
    EXPECT_EQ((QStringList{QString::number(storage.FIsStacking), QString::number(storage.FIsBurst)}), switches);
}

TEST_F(TemplateEditors, TheCounterDialogSetsTheNextNumberAndCancelChangesNothing)
{
    TfrmMain &main = Main();
    // With 0 the number is not padded, so 41 is filed as IMG_41.
    main.ImageStorage()->FMCTCounterLeadingZeroes = 0;
    main.edtFileName->setText(QStringLiteral("IMG_@MCT"));
    const int before = main.Settings()->FImageStorageCounterMain;
    // An empty optional stands for Cancel.
    FDialogs->AnswerInteger(std::nullopt);
    main.btnResetClick();
    EXPECT_EQ(main.Settings()->FImageStorageCounterMain, before);

    FDialogs->AnswerInteger(41);
    main.btnResetClick();
    // The cancelled dialog counts as well, so back() is the second request.
    ASSERT_EQ(FDialogs->Asked().size(), 2u);
    const auto &asked = std::get<brxTInputIntegerRequest>(FDialogs->Asked().back().FRequest);
    EXPECT_EQ(asked.FLines, (QStringList{"Set Counter", "Enter new counter value for @MCT"}));
    EXPECT_EQ(asked.FMinVal, 0);
    EXPECT_EQ(asked.FMaxVal, 1000000000);
    // The dialog offers the current counter, which is still the old one because the cancelled
    // round stored nothing.
    EXPECT_EQ(asked.FValue, before);
    Deliver(QStringLiteral("jpg"), Jpeg());
    // The number entered is the one the next picture gets, not the last one used: 41 gives IMG_41,
    // not IMG_42.
    EXPECT_EQ(Filed(), QStringList{QStringLiteral("IMG_41.jpg")});
}

TEST_F(TemplateEditors, ClearEmptiesTheMetadataAndOffersTheDefaults)
{
    TfrmMain &main = Main();
    main.Settings()->FCommonMetadataDefaultCopyright = QStringLiteral("© Studio");
    main.Settings()->FCommonMetadataDefaultCredit = QStringLiteral("Studio");
    // The first answer is for clearing, the second for filling in the defaults. A refusal to clear
    // ends it, so the first case queues a single answer. The city has no default here and stays
    // empty even when both are accepted.
    const struct
    {
        std::vector<bool> FAnswers;
        QString FCity, FCopyright, FCredit;
    } cases[] = {
        {{false}, QStringLiteral("Lyon"), QStringLiteral("mine"), QStringLiteral("me")},
        {{true, false}, QString(), QString(), QString()},
        {{true, true}, QString(), QStringLiteral("© Studio"), QStringLiteral("Studio")},
    };
    for (const auto &c : cases) {
        // The edits are filled anew for each case, since the one before may have emptied them.
        main.edtIPTCCity->setText(QStringLiteral("Lyon"));
        main.edtIPTCcopyright->setText(QStringLiteral("mine"));
        main.edtIPTCCredit->setText(QStringLiteral("me"));
        for (bool answer : c.FAnswers)
            FDialogs->AnswerConfirm(answer);
        main.btnClearClick(); // the button waits for a camera
        EXPECT_EQ(main.edtIPTCCity->text(), c.FCity);
        EXPECT_EQ(main.edtIPTCcopyright->text(), c.FCopyright);
        EXPECT_EQ(main.edtIPTCCredit->text(), c.FCredit);
    }
}

// ---- Ask tab ----------------------------------------------------------------------------

class AskFields : public CaptureFilingFixture
{
protected:
    QStringList Labels() const
    {
        QStringList labels;
        for (int i = 0; i < Main().AskList().Count(); ++i)
            labels << TfrmMain::AskLabel(Main().AskList().Item(i).FCtl)->text();
        return labels;
    }
    // Looked up on each call, so it follows a rebuild of the list. It is null for a control that
    // is not a line edit, and the callers use it unchecked.
    QLineEdit *Box(int AIndex) const { return qobject_cast<QLineEdit *>(Main().AskList().Item(AIndex).FCtl.data()); }
};

TEST_F(AskFields, TheTabHasABoxForEveryTokenTheTemplatesUseCaseSensitively)
{
    TfrmMain &main = Main();
    main.BuildAskList();
    EXPECT_EQ(main.AskList().Count(), 0);

    // Caption and value are stored under the token's number and have to be in the profile before
    // the list is built, which is when they are read.
    brxDBProfile()->SetKeyValStr(QStringLiteral("ASK.5.CAPTION"), QStringLiteral("Client"));
    brxDBProfile()->SetKeyValStr(QStringLiteral("ASK.5.VALUE"), QStringLiteral("ACME"));
    main.edtFolder->setText(FCaptures.Path() + QStringLiteral("/@ASK5/@ask3"));
    main.edtIPTCHeadline->setText(QStringLiteral("Shot for @ASK2"));
    main.btnBuildAskList->click();

    // Two boxes, for @ASK5 in the folder and @ASK2 in the headline; the lower-case @ask3 gets
    // none. They stand in order of their numbers, not of the edits they were found in.
    ASSERT_EQ(main.AskList().Count(), 2);
    EXPECT_EQ(main.AskList().Token(0), QStringLiteral("@ASK2"));
    // A token without a caption is its own label; one with a caption shows it with the token in
    // brackets.
    EXPECT_EQ(Labels(), (QStringList{"@ASK2", "Client (@ASK5)"}));
    EXPECT_EQ(Box(1)->text(), QStringLiteral("ACME"));
    // The Tag property equals the box's zero-based place in the list.
    EXPECT_EQ(Box(1)->property("Tag").toInt(), 1);
    EXPECT_EQ(main.AskList().FindIDValue(TAskItemID::aidAsk5), QStringLiteral("ACME"));
    // A token without a box gives an empty text.
    EXPECT_EQ(main.AskList().FindIDValue(TAskItemID::aidAsk3), QString());
    // The build button refreshes the preview itself; the test does not call CalcTestPath here.
    EXPECT_TRUE(main.lblStorageExData->text().startsWith(FCaptures.Path() + QStringLiteral("/ACME/")))
        << main.lblStorageExData->text().toStdString();

    // Rename shows the caption alone; Clear shows the token and keeps the value; the
    // rebuild reads the profile's captions again.
    FDialogs->AnswerString(QStringLiteral("Customer"));
    main.mnuAskEditRenameClick(Box(1));
    ASSERT_FALSE(FDialogs->Asked().empty());
    const auto &asked = std::get<brxTInputStringRequest>(FDialogs->Asked().back().FRequest);
    EXPECT_EQ(asked.FLines, (QStringList{"Enter a readable caption for", "@ASK5"}));
    EXPECT_EQ(asked.FMaxLength, 64);
    EXPECT_EQ(Labels(), (QStringList{"@ASK2", "Customer"}));
    Box(0)->setText(QStringLiteral("typed"));
    main.mnuAskEditClearClick(Box(0));
    EXPECT_EQ(Labels().first(), QStringLiteral("@ASK2"));
    EXPECT_EQ(Box(0)->text(), QStringLiteral("typed"));
    main.btnBuildAskList->click();
    EXPECT_EQ(Labels(), (QStringList{"@ASK2", "Client (@ASK5)"}));

    main.btnClearDataAskList->click();
    EXPECT_EQ(Box(0)->text(), QString());
    EXPECT_EQ(Box(1)->text(), QString());
    // The value kept in the item has to go along with the visible text, as the two are stored
    // separately.
    EXPECT_EQ(main.AskList().Item(1).FVal, QString());
}

TEST_F(AskFields, AnAskFolderTakesTheBoxsValueWhenACaptureIsFiled)
{
    TfrmMain &main = Main();
    main.edtFolder->setText(FCaptures.Path() + QStringLiteral("/@ASK1"));
    main.edtIPTCCity->setText(QStringLiteral("@ASK1"));
    main.btnBuildAskList->click();
    // The folder and the city use the same token and share one box.
    ASSERT_EQ(main.AskList().Count(), 1);
    Box(0)->setText(QStringLiteral("Wedding Smith"));
    Deliver(QStringLiteral("jpg"), Jpeg());
    EXPECT_EQ(Filed(), QStringList{QStringLiteral("Wedding Smith/IMG.jpg")});
    // The tag is read back from the filed picture, which shows that the box's value went into the
    // metadata as well as into the folder name.
    EXPECT_EQ(ExifToolTag(QStringLiteral("IPTC:City"), FCaptures.File(QStringLiteral("Wedding Smith/IMG.jpg"))),
              QStringLiteral("Wedding Smith"));

    // A value that would leave the folder stays inside it.
    Box(0)->setText(QStringLiteral("../escape"));
    Deliver(QStringLiteral("jpg"), Jpeg());
    EXPECT_FALSE(QFile::exists(FCaptures.Path() + QStringLiteral("/../escape/IMG.jpg")));
    // The second picture was filed inside the folder and not simply dropped: one from before plus
    // this one.
    EXPECT_EQ(Filed().size(), 2);
}

TEST_F(AskFields, TheSetupWindowEditsTheTitleAndKeepsItsPlace)
{
    // The window is given the item's address and writes to it on closing, so the item is declared
    // first and outlives the window.
    TAskItem item(TAskItemID::aidAsk4, QString(), QStringLiteral("Venue"), TAskItemCtlType::aictEdit,
                  QStringLiteral("@ASK4"));
    TfrmAskSetup setup;
    setup.SetAskItem(&item);
    setup.show();
    EXPECT_EQ(setup.windowTitle(), QStringLiteral("@ASK4 Setup"));
    EXPECT_EQ(setup.edtTitle->text(), QStringLiteral("Venue"));
    // The same limit of 64 characters as in the rename dialog.
    EXPECT_EQ(setup.edtTitle->maxLength(), 64);
    setup.edtTitle->setText(QStringLiteral("Hall"));
    setup.btnClose->click();
    EXPECT_EQ(item.FCaption, QStringLiteral("Hall"));
    EXPECT_FALSE(setup.isVisible());
}

} // namespace

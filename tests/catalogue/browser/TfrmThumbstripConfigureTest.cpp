/*
 * Drives the thumbnail strip configuration window through its real buttons, lists and check boxes.
 * A test loads a stored text with SetCompiledText() or SetExtFilter(), performs an action, then
 * compares the captions shown, the compiled comma-separated text and often the template of the
 * attached strip, which has to follow a change at once. The fixture joins a host, a strip and a
 * window, and the German fixture swaps in a second window built after a translation is installed,
 * to show that captions are translated while the stored text stays in English. The extension
 * filter is tested first without a window, because the check boxes use the same texts.
 */
#include "catalogue/browser/TfrmThumbstripConfigure.h"

#include "catalogue/browser/brxTThumbStripExtFilter.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "catalogue/views/brxTThumbStripKeywords.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "platform/db/brxTDBConnection.h"
#include "tests/foundation/translation/TranslationTestDatabase.h"
#include "tests/support/dialogs/AnsweringDialogService.h"
#include "tests/support/dialogs/DialogServiceScope.h"
#include "tests/support/forms/ToolWindowHost.h"

#include <QListWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Returns the captions as displayed. Under a translation these differ from GetCompiledText(),
// which gives the stored keywords, so the two are not interchangeable in a comparison.
QStringList Texts(const QListWidget *AList)
{
    QStringList texts;
    for (int i = 0; i < AList->count(); ++i)
        texts << AList->item(i)->text();
    return texts;
}

TEST(ThumbStripExtFilter, TheTicksAndTheFilterTextsMatchRowByRow)
{
    // The eight rows are all the combinations of three ticks. All ticked and none ticked both give
    // ALL, so there are only seven different texts.
    const struct
    {
        bool FJPG, FRAW, FMOV;
        const char *FText;
    } rows[] = {{true, true, true, "ALL"},   {true, true, false, "JPG,RAW"}, {true, false, true, "JPG,MOV"},
                {false, true, true, "RAW,MOV"}, {true, false, false, "JPG"},  {false, true, false, "RAW"},
                {false, false, true, "MOV"},    {false, false, false, "ALL"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.FText);
        const brxTThumbStripExtFilter ticks{row.FJPG, row.FRAW, row.FMOV};
        EXPECT_EQ(ticks.Text(), QLatin1String(row.FText));
        brxTThumbStripExtFilter read;
        ASSERT_TRUE(brxTThumbStripExtFilter::FromText(QLatin1String(row.FText), read));
        // ALL stands for two tick states, the first row and the last, so reading it cannot return
        // the ticks of both. For these rows only the successful parse is checked.
        if (QLatin1String(row.FText) != QLatin1String("ALL")) {
            EXPECT_EQ(read, ticks);
        }
    }
    brxTThumbStripExtFilter all;
    ASSERT_TRUE(brxTThumbStripExtFilter::FromText(QString(), all)) << "empty counts as ALL";
    EXPECT_EQ(all, (brxTThumbStripExtFilter{true, true, true}));
    // The match is exact in case, order and spacing. The start value ticks only the middle box,
    // which differs from both all ticked and none ticked, so a failed parse that wrote either of
    // those into its output would show.
    for (const char *other : {"jpg", "RAW,JPG", "JPG, RAW", "ALL ", "TIF"}) {
        brxTThumbStripExtFilter untouched{false, true, false};
        EXPECT_FALSE(brxTThumbStripExtFilter::FromText(QLatin1String(other), untouched)) << other;
        EXPECT_EQ(untouched, (brxTThumbStripExtFilter{false, true, false})) << other;
    }
}

class ThumbstripConfigure : public ::testing::Test
{
protected:
    // Runs before the SetUp() of a derived fixture, so such a fixture already finds a window here
    // and has to replace it if it needs one built under other conditions.
    ThumbstripConfigure() { FWindow = CreateThumbstripConfigure(FHost.Host(), &FStrip); }

    // Selects the item with AText in AList.
    static void Select(QListWidget *AList, const QString &AText)
    {
        // The assertion keeps first() from running on an empty list, and also refuses an ambiguous
        // caption. It leaves only this helper: the calling test records the failure and carries
        // on.
        const QList<QListWidgetItem *> found = AList->findItems(AText, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << AText.toStdString();
        AList->setCurrentItem(found.first());
    }

    // The order of these members matters: the window keeps pointers to the host form and to the
    // strip, so it is declared last and therefore destroyed first.
    vtest::ToolWindowHost FHost;
    brxTDBThumbStrip FStrip;
    std::unique_ptr<TfrmThumbstripConfigure> FWindow;
};

TEST_F(ThumbstripConfigure, TheWindowIsTheGlobalOneWithItsOwnersKeyAndDocking)
{
    EXPECT_EQ(frmThumbstripConfigure(), FWindow.get());
    EXPECT_EQ(FWindow->objectName(), QStringLiteral("frmThumbstripConfigure"));
    EXPECT_EQ(FWindow->windowTitle(), QStringLiteral("Configure Thumbstrip"));
    EXPECT_EQ(FWindow->minimumSize(), QSize(512, 200));
    EXPECT_EQ(FWindow->FAppKey, FHost->FAppKey);
    EXPECT_TRUE(FWindow->FMagneticEnabled);
    EXPECT_EQ(FWindow->FMagneticMargin, 20);
    EXPECT_EQ(FWindow->FMagneticHostForm, FHost.Host());
    EXPECT_EQ(FWindow->FThumbstrip, &FStrip);
    // No filter text has been set yet, so the boxes are unticked. This is not the same as loading
    // an empty text, which ticks all three.
    for (TsCheckBox *box : {FWindow->cbExtJPG, FWindow->cbExtRAW, FWindow->cbExtMOV})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    // Destroying the window has to clear the global pointer as well, or later callers would get
    // the address of a deleted window.
    FWindow.reset();
    EXPECT_EQ(frmThumbstripConfigure(), nullptr);
}

TEST_F(ThumbstripConfigure, TheAvailableListHoldsEveryKeywordOfTheStripInItsOrder)
{
    const QStringList available = Texts(FWindow->lbAvailable);
    // Stops here on a wrong count, because the loop indexes the keyword table with the size of the
    // list.
    ASSERT_EQ(available.size(), 40);
    for (int i = 0; i < available.size(); ++i)
        EXPECT_EQ(available[i], QLatin1String(brxTThumbStripKeywords::All()[i].FKeyword));
    EXPECT_EQ(available.first(), QStringLiteral("Thumbnail"));
    EXPECT_EQ(available.last(), QStringLiteral("Frame Time"));
    // The height is proportional to the argument, with 16 at 96: 144 gives 16 * 144 / 96 = 24. For
    // 72 the proportion would be 12, but the height does not drop below 16.
    EXPECT_EQ(TfrmThumbstripConfigure::ItemHeightFor(96), 16);
    EXPECT_EQ(TfrmThumbstripConfigure::ItemHeightFor(72), 16);
    EXPECT_EQ(TfrmThumbstripConfigure::ItemHeightFor(144), 24);
}

TEST_F(ThumbstripConfigure, AddingAppendsAKeywordOnceAndTheStripFollowsAtOnce)
{
    FWindow->SetCompiledText(QStringLiteral("Thumbnail,Filename"));
    EXPECT_EQ(Texts(FWindow->lbDisplay), (QStringList{"Thumbnail", "Filename"}));

    Select(FWindow->lbAvailable, QStringLiteral("Exposure"));
    FWindow->btnAdd->click();
    EXPECT_EQ(FWindow->FCompiledTextStr, QStringLiteral("Thumbnail,Filename,Exposure"));
    // The click alone passes the new list on to the strip; the window is neither closed nor asked
    // for its text first.
    EXPECT_EQ(FStrip.Template(), (QStringList{"Thumbnail", "Filename", "Exposure"}));

    // Already shown: nothing changes.
    Select(FWindow->lbAvailable, QStringLiteral("Filename"));
    FWindow->btnAdd->click();
    EXPECT_EQ(Texts(FWindow->lbDisplay), (QStringList{"Thumbnail", "Filename", "Exposure"}));

    // A double click in the available list adds as well.
    Select(FWindow->lbAvailable, QStringLiteral("IPTC City"));
    // The signal is emitted directly, with the item Select() has just made current, so no mouse
    // position is needed.
    Q_EMIT FWindow->lbAvailable->itemDoubleClicked(FWindow->lbAvailable->currentItem());
    EXPECT_EQ(FWindow->GetCompiledText(), QStringLiteral("Thumbnail,Filename,Exposure,IPTC City"));

    // Nothing selected: nothing added.
    FWindow->lbAvailable->clearSelection();
    FWindow->btnAdd->click();
    EXPECT_EQ(FWindow->lbDisplay->count(), 4);
}

TEST_F(ThumbstripConfigure, AStoredTextThatIsNoKeywordIsListedAndCompiledBack)
{
    // Only the comma separates entries, so the space inside "My Own" survives. Keeping unknown
    // entries means that loading and storing a text does not lose them.
    FWindow->SetCompiledText(QStringLiteral("Thumbnail,My Own,Filename"));
    EXPECT_EQ(Texts(FWindow->lbDisplay), (QStringList{"Thumbnail", "My Own", "Filename"}));
    EXPECT_EQ(FWindow->GetCompiledText(), QStringLiteral("Thumbnail,My Own,Filename"));
}

TEST_F(ThumbstripConfigure, RemovingSelectsTheItemBeforeAndTheLastRemovedBringsThumbnailBack)
{
    FWindow->SetCompiledText(QStringLiteral("Filename,Exposure,Histogram"));
    // Removing row n selects row n - 1, so 2 gives 1. Row 0 has nothing before it; there the item
    // that moves up into row 0 is selected.
    FWindow->lbDisplay->setCurrentRow(2);
    FWindow->btnRemove->click();
    EXPECT_EQ(Texts(FWindow->lbDisplay), (QStringList{"Filename", "Exposure"}));
    EXPECT_EQ(FWindow->lbDisplay->currentRow(), 1);
    EXPECT_EQ(FStrip.Template(), (QStringList{"Filename", "Exposure"}));

    FWindow->lbDisplay->setCurrentRow(0);
    Q_EMIT FWindow->lbDisplay->itemDoubleClicked(FWindow->lbDisplay->currentItem());
    EXPECT_EQ(Texts(FWindow->lbDisplay), QStringList{"Exposure"});
    EXPECT_EQ(FWindow->lbDisplay->currentRow(), 0) << "the first was removed: the first is selected";

    // This takes out the only entry left. Thumbnail is put back as part of the same action, so the
    // compiled text and the strip both end up with it instead of with an empty list.
    FWindow->btnRemove->click();
    EXPECT_EQ(Texts(FWindow->lbDisplay), QStringList{"Thumbnail"}) << "never empty after an action";
    EXPECT_EQ(FWindow->FCompiledTextStr, QStringLiteral("Thumbnail"));
    EXPECT_EQ(FStrip.Template(), QStringList{"Thumbnail"});

    FWindow->lbDisplay->clearSelection();
    FWindow->btnRemove->click();
    EXPECT_EQ(Texts(FWindow->lbDisplay), QStringList{"Thumbnail"}) << "nothing selected: nothing removed";
}

TEST_F(ThumbstripConfigure, UpAndDownExchangeNeighboursButStopAtTheEnds)
{
    FWindow->SetCompiledText(QStringLiteral("Thumbnail,Filename,Exposure"));
    // The steps run one after another on the same list, so each result is the starting order of
    // the next row and the rows cannot be rearranged freely. FSelected shows that the selection
    // travels with the moved item.
    const struct
    {
        const char *FName;
        int FRow;
        // A pointer to member lets the table name a button without a window at hand; the loop
        // applies it to FWindow.
        TsButton *TfrmThumbstripConfigure::*FButton;
        const char *FResult;
        int FSelected;
    } steps[] = {
        {"Up on the first", 0, &TfrmThumbstripConfigure::btnUp, "Thumbnail,Filename,Exposure", 0},
        {"Down on the last", 2, &TfrmThumbstripConfigure::btnDown, "Thumbnail,Filename,Exposure", 2},
        {"Up on the second", 1, &TfrmThumbstripConfigure::btnUp, "Filename,Thumbnail,Exposure", 0},
        {"Down on the first", 0, &TfrmThumbstripConfigure::btnDown, "Thumbnail,Filename,Exposure", 1},
        {"Down on the middle", 1, &TfrmThumbstripConfigure::btnDown, "Thumbnail,Exposure,Filename", 2},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.FName);
        // Set anew for each step, because the step before may have moved the selection.
        FWindow->lbDisplay->setCurrentRow(step.FRow);
        (FWindow.get()->*step.FButton)->click();
        EXPECT_EQ(FWindow->GetCompiledText(), QLatin1String(step.FResult));
        EXPECT_EQ(FWindow->lbDisplay->currentRow(), step.FSelected);
    }
    EXPECT_EQ(FStrip.Template(), (QStringList{"Thumbnail", "Exposure", "Filename"}));
}

TEST_F(ThumbstripConfigure, ClearLeavesThumbnailAndAnUntouchedEmptyListStaysEmpty)
{
    // Loading does not add Thumbnail; only an action such as Clear or Remove does. An empty stored
    // text therefore comes back empty.
    FWindow->SetCompiledText(QString());
    EXPECT_EQ(FWindow->lbDisplay->count(), 0);
    EXPECT_EQ(FWindow->GetCompiledText(), QString()) << "closing without a change stores an empty text";

    FWindow->SetCompiledText(QStringLiteral("Filename,Exposure"));
    FWindow->btnClear->click();
    EXPECT_EQ(Texts(FWindow->lbDisplay), QStringList{"Thumbnail"});
    EXPECT_EQ(FWindow->FCompiledTextStr, QStringLiteral("Thumbnail"));
    EXPECT_EQ(FStrip.Template(), QStringList{"Thumbnail"});
}

TEST_F(ThumbstripConfigure, TheBoxesFollowTheFilterTextAndGiveItBack)
{
    FWindow->SetExtFilter(QStringLiteral("RAW,MOV"));
    EXPECT_FALSE(FWindow->cbExtJPG->isChecked());
    EXPECT_TRUE(FWindow->cbExtRAW->isChecked());
    EXPECT_TRUE(FWindow->cbExtMOV->isChecked());
    EXPECT_EQ(FWindow->GetExtFilter(), QStringLiteral("RAW,MOV"));

    FWindow->SetExtFilter(QString());
    EXPECT_EQ(FWindow->GetExtFilter(), QStringLiteral("ALL"));
    EXPECT_TRUE(FWindow->cbExtJPG->isChecked() && FWindow->cbExtRAW->isChecked() && FWindow->cbExtMOV->isChecked());

    // With no box ticked the text is ALL, the same as with all three, so loading that text again
    // would tick every box.
    FWindow->cbExtJPG->setChecked(false);
    FWindow->cbExtRAW->setChecked(false);
    FWindow->cbExtMOV->setChecked(false);
    EXPECT_EQ(FWindow->GetExtFilter(), QStringLiteral("ALL")) << "none ticked";
}

TEST(ThumbstripConfigureFilter, ALowerCaseFilterMatchesNoRowAndClosingStoresAll)
{
    vtest::ToolWindowHost host;
    auto window = CreateThumbstripConfigure(host.Host(), nullptr);
    // The text cannot be parsed, so the boxes keep the unticked state of a new window. No tick
    // compiles to ALL, which is how "jpg" turns into ALL when it is read back.
    window->SetExtFilter(QStringLiteral("jpg"));
    EXPECT_FALSE(window->cbExtJPG->isChecked() || window->cbExtRAW->isChecked() || window->cbExtMOV->isChecked());
    EXPECT_EQ(window->GetExtFilter(), QStringLiteral("ALL"));
    // Without a strip the lists work all the same.
    window->btnClearClick();
    EXPECT_EQ(window->GetCompiledText(), QStringLiteral("Thumbnail"));
}

TEST_F(ThumbstripConfigure, ShownModallyItKeepsItsPlacementButNotItsWidth)
{
    vtest::DialogServiceScope<vtest::AnsweringDialogService> dialogs;
    FWindow->SetCompiledText(QStringLiteral("Thumbnail"));
    // Registered before ShowModal(), because this callback is what clicks btnClose while the
    // window is being shown modally.
    dialogs->AnswerModal([](QWidget &AWindow) {
        auto &window = static_cast<TfrmThumbstripConfigure &>(AWindow);
        EXPECT_EQ(window.geometry().topLeft(), QPoint(140, 140)) << "the default placement";
        EXPECT_EQ(window.height(), 500);
        EXPECT_EQ(window.ItemHeight(), 16);
        EXPECT_EQ(window.lbAvailable->visualItemRect(window.lbAvailable->item(0)).height(), 16);
        EXPECT_EQ(window.lbAvailable->visualItemRect(window.lbAvailable->item(1)).top(), 16);
        // The four numbers differ from each other and from the default placement, so a swapped or
        // unsaved value is noticed below.
        window.setGeometry(210, 230, 600, 420);
        window.btnClose->click();
    });
    FWindow->ShowModal();
    EXPECT_FALSE(FWindow->isVisible());
    EXPECT_EQ(FHost.StoredInteger(QStringLiteral("frmThumbstripConfigureLeft")), 210);
    EXPECT_EQ(FHost.StoredInteger(QStringLiteral("frmThumbstripConfigureTop")), 230);
    EXPECT_EQ(FHost.StoredInteger(QStringLiteral("frmThumbstripConfigureHeight")), 420);
    // -1 means that nothing is stored under this name: the width of 600 set above is dropped,
    // while left, top and height are kept.
    EXPECT_EQ(FHost.StoredInteger(QStringLiteral("frmThumbstripConfigureWidth")), -1);
}

class ThumbstripConfigureGerman : public ThumbstripConfigure
{
protected:
    void SetUp() override
    {
        brxTDBConnection connection = FDatabase.Connection();
        // Exposure gets no translation on purpose, so the lists also show what happens to a
        // keyword without one: it appears in English.
        for (const auto &[native, german] : {std::pair{"Filename", "Dateiname"}, std::pair{"Thumbnail", "Vorschaubild"}})
            connection.ExecuteProcedure(QStringLiteral("PR_SET_TRANS_ITEM"),
                                        {QStringLiteral("German"), QString::fromUtf8(native), QString::fromUtf8(german)});
        brxTDBTranslation::CreateGlobal(QStringLiteral("German"), FDatabase.Info())->SetLanguage(QStringLiteral("German"));
        // Built only after the translation is in place. The new window is complete before the
        // assignment destroys the one from the base constructor.
        FWindow = CreateThumbstripConfigure(FHost.Host(), &FStrip);
    }
    void TearDown() override
    {
        // The window goes first, while the translation it was built under still exists. Both are
        // gone before FDatabase, whose connection details the translation was created with, is
        // destroyed.
        FWindow.reset();
        brxTDBTranslation::DestroyGlobal();
    }

    vtest::TranslationTestDatabase FDatabase;
};

TEST_F(ThumbstripConfigureGerman, BothListsShowTheKeywordsTranslatedAndTheFieldListKeepsThemInEnglish)
{
    FWindow->SetCompiledText(QStringLiteral("Thumbnail,Exposure"));
    EXPECT_EQ(Texts(FWindow->lbDisplay), (QStringList{"Vorschaubild", "Exposure"}));
    // Filename keeps its place as the third keyword: the list stays in keyword order and is not
    // sorted by the translated captions.
    EXPECT_EQ(FWindow->lbAvailable->item(2)->text(), QStringLiteral("Dateiname"));

    Select(FWindow->lbAvailable, QStringLiteral("Dateiname"));
    FWindow->btnAdd->click();
    EXPECT_EQ(Texts(FWindow->lbDisplay), (QStringList{"Vorschaubild", "Exposure", "Dateiname"}));
    // The item was picked by its German caption but is compiled as the English keyword, so the
    // stored text does not depend on the language.
    EXPECT_EQ(FWindow->GetCompiledText(), QStringLiteral("Thumbnail,Exposure,Filename"));
    EXPECT_EQ(FStrip.Template(), (QStringList{"Thumbnail", "Exposure", "Filename"}));

    FWindow->btnClear->click();
    EXPECT_EQ(Texts(FWindow->lbDisplay), QStringList{"Vorschaubild"});
    EXPECT_EQ(FWindow->FCompiledTextStr, QStringLiteral("Thumbnail"));
}

} // namespace

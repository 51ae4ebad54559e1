/*
 * Works the image browser frame through its buttons, menu actions and handlers, then reads the
 * outcome back from the query, the IMAGE table, the settings object and the stored registry
 * values. One group of tests begins with a folder of four captures already listed and covers rows,
 * searches, menus, deletion and reports. The other places the frame itself, because stored sizes
 * have to be written before a frame loads them. Grids, histogram and menu states depend on the
 * current row, so tests move the query before looking at them. Dialogs are answered by a scripted
 * service whose answer must be set before the action that asks.
 */
#include "catalogue/browser/TframeImageBrowser.h"

#include "catalogue/browser/TfrmThumbstripConfigure.h"
#include "catalogue/browser/brxTImageBrowserPlacement.h"
#include "catalogue/browser/brxTRollOutPanel.h"
#include "catalogue/browser/brxTSplitter.h"
#include "catalogue/views/brxTDBHistogram.h"
#include "catalogue/views/brxTDBImage.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "catalogue/views/brxTShellFolderTree.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/reports/TfrmReportPreview.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsDateEdit.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "foundation/widgets/brxTPropertyValues.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "platform/registry/brxTRegistry.h"
#include "tests/catalogue/browser/ImageBrowserFixture.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/dialogs/AnsweringDialogService.h"
#include "tests/support/dialogs/DialogServiceScope.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using vtest::AnsweringDialogService;
using vtest::WaitFor;

// The value a grid shows beside a label.
QString GridValue(const brxTPropertyValues *AGrid, const QString &ALabel)
{
    // Labels are compared exactly, with case and trailing colon, and the first match is taken.
    for (int row = 0; row < AGrid->ItemCount(); ++row)
        if (AGrid->Item(row)->Prop().Text == ALabel)
            return AGrid->Item(row)->Val().Text;
    // The failure is recorded without leaving the function, since the ASSERT macros work only in
    // functions that return void. It also keeps a missing row from passing as an empty value: a
    // check against QString() would accept the returned string, but the test has failed here
    // already.
    ADD_FAILURE() << "no row " << ALabel.toStdString();
    return {};
}

// Works on the captures the base class has prepared. Stored reads the table directly, so a check
// does not depend on what the open query last fetched.
class ImageBrowser : public vtest::ImageBrowserOnCaptures
{
protected:
    QVariant Stored(const QString &AColumn, const QString &AName)
    {
        // A placeholder can stand for a value but not for a column, so the column name goes into
        // the SQL text while folder and file name are bound. The invalid QVariant at the end is
        // the result for no matching row, which the deletion test relies on.
        return FDb.Connection().Scalar(QStringLiteral("SELECT %1 FROM IMAGE WHERE SRC_PATH = ? AND SRC_FILE_NAME = ?").arg(AColumn),
                                       {FFolder, AName}, QVariant());
    }
    // Sets the text and both switches on each call, so nothing is left over from an earlier
    // search. The range itself comes from deFrom and deTo, which the caller fills in beforehand
    // when AByDate is true.
    void Search(const QString &AText, bool ARecursive = false, bool AByDate = false)
    {
        FFrame->edtSearch->setText(AText);
        FFrame->btnRecursive->setChecked(ARecursive);
        FFrame->cbSearchDateRange->setChecked(AByDate);
        FFrame->btnSearchClick();
    }
};

TEST_F(ImageBrowser, TheFrameShowsTheBakedCapturesOfItsFolder)
{
    // The grid checks below describe IMG_0001.JPG, so the query has to stand on the first row.
    Query().First();
    EXPECT_EQ(Names(), (QStringList{"IMG_0001.JPG", "IMG_0002.CR2", "DSC_0003.NEF", "MVI_0004.MOV"}))
        << "in order of capture; the movie was captured when it was baked";
    EXPECT_EQ(FSettings.FImageBrowserRecentPath, FFolder);
    EXPECT_EQ(frameImageBrowser(), FFrame.get());

    // ItemCount counts the properties and rowCount the rows of the table widget. Both are
    // compared, so a property without its own row would show.
    ASSERT_EQ(FFrame->brxTPropertyValues1->ItemCount(), 18);
    ASSERT_EQ(FFrame->brxTPropertyValues2->ItemCount(), 13);
    EXPECT_EQ(FFrame->brxTPropertyValues1->rowCount(), 18);
    EXPECT_EQ(FFrame->brxTPropertyValues2->rowCount(), 13);
    EXPECT_EQ(GridValue(FFrame->brxTPropertyValues1, "Model:"), QStringLiteral("Canon EOS R5"));
    // Compared with the stored column instead of a literal, so the check does not depend on the
    // size of the test picture.
    EXPECT_EQ(GridValue(FFrame->brxTPropertyValues1, "Dimensions:"), Stored("EXIF_DIMENSIONS", "IMG_0001.JPG").toString());
    EXPECT_EQ(GridValue(FFrame->brxTPropertyValues1, "Captured:"), QStringLiteral("2024-05-01 12:00:00"));
    EXPECT_EQ(GridValue(FFrame->brxTPropertyValues2, "City:"), QStringLiteral("Lyon"));
    EXPECT_TRUE(GridValue(FFrame->brxTPropertyValues2, "Keywords:").contains("o'neil"));

    // Record numbers start at 1, so this is DSC_0003.NEF, third in order of capture. It has no
    // city, which shows that the grid clears "Lyon" from the first row instead of keeping it.
    Query().SetRecNo(3);
    EXPECT_EQ(GridValue(FFrame->brxTPropertyValues1, "Model:"), QStringLiteral("NIKON D850"));
    EXPECT_EQ(GridValue(FFrame->brxTPropertyValues2, "City:"), QString());
    EXPECT_EQ(FFrame->brxDBHistogram->LastID(), Query().Value("ID").toInt()) << "the histogram follows the row";

    // The histogram graph and the strip's thumbnails are on screen.
    const QImage histogram = vtest::GrabWidget(FFrame->brxDBHistogram);
    // The curve is recognised by the skin's disabled text colour. Asking for more than 50 such
    // pixels proves that something was drawn without fixing its shape.
    const QColor graph = delphi::ColorToQColor(FSkin->brxColorProfile()->FColTextDisabled);
    EXPECT_GT(vtest::CountPixels(histogram, histogram.rect(), graph, 4), 50);
    const QImage strip = vtest::GrabWidget(FFrame->brxTDBThumbStrip2);
    const QColor background = QColor::fromRgba(FFrame->brxTDBThumbStrip2->Colors().FBackground);
    // The rectangle covers 100 x 60 = 6000 pixels, so fewer than 3000 of them may still have the
    // strip's background colour.
    const QRect firstCell(8, 20, 100, 60);
    EXPECT_LT(vtest::CountPixels(strip, firstCell, background, 6), firstCell.width() * firstCell.height() / 2)
        << "a thumbnail fills the first cell";
}

TEST_F(ImageBrowser, TheFolderShownAlreadyIsNotReadAgainAndAMissingOneIsRefused)
{
    // Taken before the calls, so any statement the query runs because of them changes the count.
    const int statements = Query().StatementCount();
    FFrame->ShellFolderTreeFolderSelected(nullptr, FFolder);
    // The same folder without its closing slash, then with blanks around it. Both spellings have
    // to be recognised as the folder already shown.
    FFrame->ShellFolderTreeFolderSelected(nullptr, FFolder.chopped(1));
    FFrame->ShellFolderTreeFolderSelected(nullptr, " " + FFolder + " ");
    EXPECT_EQ(Query().StatementCount(), statements);

    vtest::DialogServiceScope<AnsweringDialogService> dialogs;
    // FFolder ends in "shoot/", which is six characters, so this swaps only the last folder name
    // for its upper-case form. The check needs a file system that tells letter case apart.
    const QString otherCase = FFolder.chopped(6) + "SHOOT/";
    FFrame->ShellFolderTreeFolderSelected(nullptr, otherCase);
    // An ASSERT, because the next line reads the first request and there must be one.
    ASSERT_EQ(dialogs->Asked().size(), 1u) << "another letter case is another folder, and it does not exist";
    const auto &message = std::get<brxTMessageRequest>(dialogs->Asked()[0].FRequest);
    EXPECT_EQ(message.FLines, (QStringList{"Error", "Unable to open folder.", otherCase}));
    EXPECT_EQ(FSettings.FImageBrowserRecentPath, FFolder) << "the recent folder stays";
    // A refused folder must leave the controller and the rows as they were, not just the
    // remembered path.
    EXPECT_EQ(FFrame->brxThumbnailController->Path(), FFolder);
    EXPECT_EQ(Names().size(), 4);
}

TEST_F(ImageBrowser, SearchesFindTextDatesAndSubfoldersAndClearShowsTheFolderAgain)
{
    // A capture one folder down, baked before the search looks for it.
    WriteJpeg("shoot/sub/IMG_0100.JPG", "2024:05:02 18:00:00", {"sub"});
    // Subfolder searches look in the database, so sub/ is visited once to bring IMG_0100.JPG into
    // it. Going back afterwards matters, because the searches below start from the folder that is
    // shown.
    ShowFolder(FFolder + "sub/", 1);
    ShowFolder(FFolder, 4);

    // The range applies only in the cases with FByDate set. IMG_0001.JPG, captured on 1 May, falls
    // outside it, while IMG_0100.JPG, captured on 2 May at 18:00, falls inside.
    FFrame->deFrom->setDate(QDate(2024, 5, 2));
    FFrame->deTo->setDate(QDate(2024, 5, 3));
    // The cases run in turn on the same frame. Case and outer blanks make no difference to the
    // text. Quotes and percent signs count as plain characters: "%" finds one image although as a
    // wildcard it would match far more, and the text with OR finds none instead of the whole
    // folder. Empty text with both switches off lists the folder again, without the capture in
    // sub/.
    const struct
    {
        const char *FText;
        bool FRecursive;
        bool FByDate;
        QStringList FNames;
    } cases[] = {
        {"lyon", false, false, {"IMG_0001.JPG"}},
        {"  LYON ", false, false, {"IMG_0001.JPG"}},
        {"'", false, false, {"IMG_0001.JPG"}},
        {"%", false, false, {"IMG_0001.JPG"}},
        {"--", false, false, {}},
        {"' OR ''='", false, false, {}},
        {"canon eos", false, false, {"IMG_0001.JPG", "IMG_0002.CR2"}},
        {"nikon", false, false, {"DSC_0003.NEF"}},
        {"", false, true, {"IMG_0002.CR2", "DSC_0003.NEF"}},
        {"", true, false, {"IMG_0001.JPG", "IMG_0002.CR2", "IMG_0100.JPG", "DSC_0003.NEF", "MVI_0004.MOV"}},
        {"", true, true, {"IMG_0002.CR2", "IMG_0100.JPG", "DSC_0003.NEF"}},
        {"canon", true, true, {"IMG_0002.CR2", "IMG_0100.JPG"}},
        {"", false, false, {"IMG_0001.JPG", "IMG_0002.CR2", "DSC_0003.NEF", "MVI_0004.MOV"}},
    };
    for (const auto &c : cases) {
        // Several cases share a text or a switch, so both are put into the trace to tell a failing
        // case from its neighbours.
        SCOPED_TRACE(c.FText);
        SCOPED_TRACE(c.FRecursive ? "with subfolders" : "this folder");
        Search(QString::fromUtf8(c.FText), c.FRecursive, c.FByDate);
        EXPECT_EQ(Names(), c.FNames);
        // A query that failed to open would also give no names, so the two cases that expect an
        // empty list need this check to mean anything.
        EXPECT_TRUE(Query().Active()) << Query().LastError().toStdString();
    }

    // The subfolder button takes effect at the next search only.
    Search("canon", true, false);
    // IMG_0001.JPG, IMG_0002.CR2 and IMG_0100.JPG. The last one is in the subfolder, so a search
    // rerun by the button would drop the count to two.
    ASSERT_EQ(Names().size(), 3);
    FFrame->btnRecursive->click();
    EXPECT_FALSE(FFrame->btnRecursive->isChecked());
    EXPECT_EQ(Names().size(), 3);

    // Text and both switches are set here, so that clearing has something to reset in each. The
    // four rows afterwards are those of the folder alone, since a list with subfolders would hold
    // five.
    Search("lyon", true, true);
    FFrame->btnSearchClearClick();
    EXPECT_TRUE(FFrame->edtSearch->text().isEmpty());
    EXPECT_FALSE(FFrame->cbSearchDateRange->isChecked());
    EXPECT_FALSE(FFrame->btnRecursive->isChecked());
    EXPECT_EQ(Names().size(), 4);
    EXPECT_EQ(FFrame->edtSearch->maxLength(), 99);
}

TEST_F(ImageBrowser, FlagWritesTheFlagOfTheCurrentRowAndTheMenuShowsIt)
{
    Query().SetRecNo(2);
    // Nothing opens the menu on screen here, so its popup handler is called by hand. It carries
    // the flag of the current row over to the check mark, which is out of date after a row change
    // until the handler runs again.
    FFrame->pumThumbsPopup();
    EXPECT_FALSE(FFrame->mnuThumbsFlag->isChecked());
    FFrame->mnuThumbsFlag->trigger();
    EXPECT_EQ(Stored("FLAG", "IMG_0002.CR2").toInt(), 1);
    // The first row keeps its 0, so the write was limited to the current row.
    EXPECT_EQ(Stored("FLAG", "IMG_0001.JPG").toInt(), 0);
    Query().First();
    FFrame->pumThumbsPopup();
    EXPECT_FALSE(FFrame->mnuThumbsFlag->isChecked());
    Query().SetRecNo(2);
    FFrame->pumThumbsPopup();
    EXPECT_TRUE(FFrame->mnuThumbsFlag->isChecked());
    // The keyboard's action calls the handler directly.
    FFrame->mnuThumbsFlagClick();
    EXPECT_EQ(Stored("FLAG", "IMG_0002.CR2").toInt(), 0);
    EXPECT_EQ(Query().Value("SRC_FILE_NAME").toString(), QStringLiteral("IMG_0002.CR2"));
}

TEST_F(ImageBrowser, ConvertToHighQualityRebakesTheRowAndTheHistogramIsDrawnAgain)
{
    Query().SetRecNo(3);
    FFrame->pumThumbsPopup();
    ASSERT_TRUE(FFrame->mnuThumbsHighQuality->isEnabled());
    // Both values are read before the conversion, as the rebake is recognised by their changing.
    const QDateTime baked = Stored("REC_LAST_MODIFIED", "DSC_0003.NEF").toDateTime();
    const double drawn = FFrame->brxDBHistogram->LastRecMod();
    FNow += 5000; // past the repeat guard of the folder's bake
    FFrame->mnuThumbsHighQuality->trigger();
    // The conversion finishes some time after the trigger, so the table is polled. A QUALITY other
    // than 0 marks the finished row, and the checks below need that row.
    ASSERT_TRUE(WaitFor([&] { return Stored("QUALITY", "DSC_0003.NEF").toInt() != 0; }));
    EXPECT_GT(Stored("REC_LAST_MODIFIED", "DSC_0003.NEF").toDateTime(), baked);
    // A second wait, because the table can be up to date before the histogram has received the
    // refreshed row.
    ASSERT_TRUE(WaitFor([&] { return FFrame->brxDBHistogram->LastRecMod() != drawn; }))
        << "the refreshed row is drawn again";
    // The refresh must leave the cursor on the converted row, or the menu state checked next would
    // belong to another image.
    EXPECT_EQ(Query().Value("SRC_FILE_NAME").toString(), QStringLiteral("DSC_0003.NEF"));
    FFrame->pumThumbsPopup();
    EXPECT_FALSE(FFrame->mnuThumbsHighQuality->isEnabled()) << "already in high quality";
}

TEST_F(ImageBrowser, DeletingAsksAndOnlyYesMovesTheFileToTheTrash)
{
    vtest::DialogServiceScope<AnsweringDialogService> dialogs;
    Query().SetRecNo(2);
    const QString file = FFolder + "IMG_0002.CR2";
    // The answer has to be in place before the trigger, because the question is asked and answered
    // while trigger() is still running.
    dialogs->AnswerConfirm(false);
    FFrame->mnuThumbsDelete->trigger();
    ASSERT_EQ(dialogs->Asked().size(), 1u);
    EXPECT_EQ(std::get<brxTConfirmRequest>(dialogs->Asked()[0].FRequest).FLines,
              (QStringList{"Delete Image", "Are you sure you want to delete this image?",
                           "It will be moved to the recycle bin.", file}));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(Names().size(), 4);

    dialogs->AnswerConfirm(true);
    // The refusal left the cursor on row 2, so this call asks about the same file again, now by
    // way of the method instead of the menu item.
    FFrame->DeleteCurrent();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(Names(), (QStringList{"IMG_0001.JPG", "DSC_0003.NEF", "MVI_0004.MOV"}));
    EXPECT_FALSE(Stored("ID", "IMG_0002.CR2").isValid());
    // The desktop trash standard keeps deleted files under XDG_DATA_HOME in Trash/files. Only part
    // of the name is looked for, because a trashed file may be renamed when its name is already
    // taken.
    EXPECT_TRUE(QDir(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + "/Trash/files").entryList().join(",").contains("IMG_0002"));

    // The strip's Delete key asks the same question; the answer allows its delete.
    dialogs->AnswerConfirm(false);
    // Starts as true, so the refusal passes only if the handler writes false. The second call then
    // starts from that false, so consent has to be written as well.
    bool allow = true;
    FFrame->ThumbStripDelete(FFrame->brxTDBThumbStrip2, allow);
    EXPECT_FALSE(allow);
    dialogs->AnswerConfirm(true);
    FFrame->ThumbStripDelete(FFrame->brxTDBThumbStrip2, allow);
    EXPECT_TRUE(allow);
}

TEST_F(ImageBrowser, TheImageMenuIsDisabledWithoutRowsAndTheFolderMenuIsNot)
{
    // A text that matches nothing empties the list while the folder stays selected, which is the
    // state the two menu groups differ in.
    Search("no such text");
    ASSERT_EQ(Names().size(), 0);
    FFrame->pumThumbsPopup();
    for (QAction *item : {FFrame->mnuThumbsFlag, FFrame->mnuThumbsPrintList, FFrame->mnuThumbsPrintDetail,
                          FFrame->mnuThumbsHighQuality, FFrame->mnuThumbsDelete, FFrame->mnuExport})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    // Print is a submenu with an enabled state of its own, so it is checked apart from the
    // actions.
    EXPECT_FALSE(FFrame->mnuThumbsPrint->isEnabled());
    for (QAction *item : {FFrame->mnuThumbsSync, FFrame->mnuThumbsBrowse, FFrame->mnuThumbsRefresh,
                          FFrame->mnuThumbsConfigure})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();

    // Without rows the handlers do nothing either.
    vtest::DialogServiceScope<AnsweringDialogService> dialogs;
    FFrame->DeleteCurrent();
    FFrame->mnuExportClick();
    FFrame->mnuThumbsFlagClick();
    FFrame->mnuThumbsPrintListClick();
    // No request means that deleting and printing stopped before their windows, and the empty list
    // means that no path was handed to the host.
    EXPECT_TRUE(dialogs->Asked().empty());
    EXPECT_TRUE(FHost.FExported.isEmpty());

    // Clearing brings the four rows back. The same items must now be enabled, so the popup handler
    // has to switch them on as well as off.
    FFrame->btnSearchClearClick();
    FFrame->pumThumbsPopup();
    for (QAction *item : {FFrame->mnuThumbsFlag, FFrame->mnuThumbsPrintList, FFrame->mnuThumbsPrintDetail,
                          FFrame->mnuThumbsHighQuality, FFrame->mnuThumbsDelete, FFrame->mnuExport})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
}

TEST_F(ImageBrowser, TheMenusHoldTheirItemsInOrder)
{
    // A separator has no text to compare, so it is recorded as "-" and its position is checked
    // along with the names.
    QStringList thumbs;
    for (QAction *item : FFrame->pumThumbs->actions())
        thumbs << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(thumbs, (QStringList{"Flag", "-", "Print", "Convert to High Quality", "-", "Delete Current Image", "-",
                                   "Sync", "Browse", "Refresh", "Run Batch File", "-", "Configure"}));
    QStringList print;
    for (QAction *item : FFrame->mnuThumbsPrint->actions())
        print << item->text();
    EXPECT_EQ(print, (QStringList{"List", "Detail"}));
    QStringList folders;
    for (QAction *item : FFrame->pumFolders->actions())
        folders << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(folders, (QStringList{"Refresh", "-", "Explore", "-", "Add Folder", "Delete Folder", "-",
                                    "Export to Zerene Stacker"}));
    // An action that is not checkable reports isChecked() as false whatever is set, so the tests
    // that read these two marks depend on this.
    EXPECT_TRUE(FFrame->mnuThumbsFlag->isCheckable());
    EXPECT_TRUE(FFrame->mnuThumbsSync->isCheckable());
}

TEST_F(ImageBrowser, PrintingPreviewsEitherReportOverTheRowsAndComesBackToTheRow)
{
    vtest::DialogServiceScope<AnsweringDialogService> dialogs;
    Query().SetRecNo(3);
    const QString current = Query().Value("SRC_FILE_NAME").toString();
    // With four rows, the list fits on one page while the detail report takes a page per image,
    // hence 1 and 4.
    const struct
    {
        QAction *FItem;
        const char *FTitle;
        int FPages;
    } reports[] = {{FFrame->mnuThumbsPrintList, "Images - Detail", 1}, {FFrame->mnuThumbsPrintDetail, "Images - Single", 4}};
    for (const auto &report : reports) {
        SCOPED_TRACE(report.FTitle);
        bool shown = false;
        // The function runs inside trigger(), while the preview is open as a modal window, so
        // whatever concerns the open preview is checked in it. The cast is unchecked and relies on
        // both print items opening a TfrmReportPreview.
        dialogs->AnswerModal([&](QWidget &AWindow) {
            auto &preview = static_cast<TfrmReportPreview &>(AWindow);
            // Inside a lambda an ASSERT leaves only the lambda. The flag shown then stays false,
            // and the check after the trigger fails too.
            ASSERT_TRUE(preview.FReport);
            EXPECT_EQ(preview.FReport->Title(), QLatin1String(report.FTitle));
            EXPECT_EQ(preview.FReport->PreparedPages(), report.FPages);
            // The report walks through the rows of the browser's own query. Disabled controls keep
            // the frame from following each step, and they must be enabled again once the preview
            // is gone.
            EXPECT_TRUE(Query().ControlsDisabled());
            // The first page carries the first row's picture.
            const QSizeF paper = preview.FReport->PageLayout().fullRectPoints().size();
            // One pixel per point. The size is rounded to whole pixels, and the scale below makes
            // up for the fraction so that the page fills the image exactly.
            QImage page(paper.toSize(), QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            painter.scale(page.width() / paper.width(), page.height() / paper.height());
            preview.FReport->PaintPage(painter, 0);
            painter.end();
            // More than a fiftieth of the page, two percent, must differ from white. A blank page
            // would fail this.
            EXPECT_GT(page.width() * page.height() - vtest::CountPixels(page, page.rect(), Qt::white, 10),
                      page.width() * page.height() / 50);
            shown = true;
        });
        report.FItem->trigger();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(Query().ControlsDisabled());
        // Printing moves the cursor, so the row that was current before has to be found again.
        EXPECT_EQ(Query().Value("SRC_FILE_NAME").toString(), current);
    }
}

TEST_F(ImageBrowser, ConfigureStoresTheStripsFieldsAndFilterAndListsTheFolderAgain)
{
    vtest::DialogServiceScope<AnsweringDialogService> dialogs;
    // Fixed starting values, so the texts expected below can only come from the choices made in
    // the window.
    FSettings.FImageBrowserThumbStripTemplate = "Thumbnail,Filename";
    FSettings.FImageBrowserThumbStripExtFilter = "ALL";
    // The cursor starts on the last row, so that standing on row 1 at the end shows the list was
    // read again.
    Query().Last();
    dialogs->AnswerModal([&](QWidget &AWindow) {
        auto &window = static_cast<TfrmThumbstripConfigure &>(AWindow);
        EXPECT_EQ(window.FController, FFrame->brxThumbnailController);
        EXPECT_EQ(window.FThumbstrip, FFrame->brxTDBThumbStrip2);
        window.lbAvailable->setCurrentRow(3); // Exposure
        window.btnAdd->click();
        EXPECT_EQ(FFrame->brxTDBThumbStrip2->Template(), (QStringList{"Thumbnail", "Filename", "Exposure"}))
            << "the strip follows while the window is open";
        // The three boxes together have to give the single filter "RAW" in place of the "ALL" set
        // above.
        window.cbExtJPG->setChecked(false);
        window.cbExtRAW->setChecked(true);
        window.cbExtMOV->setChecked(false);
        EXPECT_EQ(Names().size(), 4) << "the filter applies once the window is closed";
        window.btnClose->click();
    });
    FFrame->mnuThumbsConfigure->trigger();
    EXPECT_EQ(frmThumbstripConfigure(), nullptr) << "freed";
    EXPECT_EQ(FSettings.FImageBrowserThumbStripTemplate, QStringLiteral("Thumbnail,Filename,Exposure"));
    EXPECT_EQ(FSettings.FImageBrowserThumbStripExtFilter, QStringLiteral("RAW"));
    EXPECT_EQ(FFrame->brxThumbnailController->FilterExt(), QStringLiteral("RAW"));
    // The RAW filter keeps the CR2 and NEF captures and drops the JPG and the MOV.
    EXPECT_EQ(Names(), (QStringList{"IMG_0002.CR2", "DSC_0003.NEF"}));
    EXPECT_EQ(Query().RecNo(), 1);
}

TEST_F(ImageBrowser, RefreshSyncAndRunBatchFile)
{
    // Refreshing reads the folder again and lands on the first row, which is noticeable only when
    // starting from another one.
    Query().Last();
    FFrame->mnuThumbsRefresh->trigger();
    EXPECT_EQ(Query().RecNo(), 1);

    EXPECT_TRUE(FFrame->mnuThumbsSync->isChecked());
    // The trigger toggles the check mark by itself, but the direct call further down does not. For
    // the mark to come back on there, the handler has to set it to match the controller.
    FFrame->mnuThumbsSync->trigger();
    EXPECT_FALSE(FFrame->brxThumbnailController->AutoSync());
    FFrame->mnuThumbsSyncClick();
    EXPECT_TRUE(FFrame->mnuThumbsSync->isChecked());
    EXPECT_TRUE(FFrame->brxThumbnailController->AutoSync());

    Query().SetRecNo(2);
    FFrame->mnuExport->trigger();
    EXPECT_EQ(FHost.FExported, QStringList{FFolder + "IMG_0002.CR2"});
}

TEST_F(ImageBrowser, ADoubleClickOnTheBottomSplitterShrinksTheStripAndASecondBringsItBack)
{
    // Heights settle only in a visible frame whose layout events have run, so the frame is shown
    // and events are processed after each change of size.
    FFrame->show();
    FFrame->splBottom->SetControlSize(240);
    QCoreApplication::processEvents();
    EXPECT_EQ(FFrame->pnlBottom->height(), 240);
    EXPECT_EQ(FFrame->FPanelBottomHeightRecent, 240);
    QTest::mouseDClick(FFrame->splBottom, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(FFrame->pnlBottom->height(), 1);
    EXPECT_EQ(FFrame->FPanelBottomHeightRecent, 240) << "small heights are not remembered";
    // 80 is still too small to be remembered. The next double click therefore shrinks the strip
    // from 80 to 1, and the one after it goes back to 240 and not to 80.
    FFrame->splBottom->SetControlSize(80);
    QCoreApplication::processEvents();
    EXPECT_EQ(FFrame->FPanelBottomHeightRecent, 240);
    QTest::mouseDClick(FFrame->splBottom, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(FFrame->pnlBottom->height(), 1);
    QTest::mouseDClick(FFrame->splBottom, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(FFrame->pnlBottom->height(), 240);
}

// Begins without a placed frame, so a test can prepare stored values and then call Place(), which
// builds the frame and loads them.
class ImageBrowserSettings : public vtest::ImageBrowserFixture
{
protected:
    int Stored(const char *AName)
    {
        return FMain.StoredInteger(QLatin1String(AName));
    }
};

TEST_F(ImageBrowserSettings, DefaultsAndMinimumsApplyWhenTheFrameLoads)
{
    {
        // The braces destroy the registry object, and with it the open key, before the frame reads
        // the same values.
        brxTRegistry registry(FSettings.FAppRootKey);
        ASSERT_TRUE(registry.OpenKey(FSettings.FAppKey, true));
        registry.WriteInteger("ropEXIFHeight", 20);
        registry.WriteInteger("frameImageBrowserInfoWidth", 0);
        registry.WriteBool("ropIPTCCollapsed", true);
    }
    Place();
    EXPECT_EQ(FFrame->splRight->ControlSize(), 1) << "raised to the splitter's minimum";
    // Nothing was stored for this panel, so 130 is the default. The EXIF panel below had 20 stored
    // and is raised to 60.
    EXPECT_EQ(FFrame->ropHistogram->ExpandedHeight(), 130);
    EXPECT_EQ(FFrame->ropEXIF->ExpandedHeight(), 60) << "below 60 reads as 60";
    EXPECT_EQ(FFrame->ropIPTC->ExpandedHeight(), 130);
    EXPECT_TRUE(FFrame->ropIPTC->Collapsed());
    EXPECT_FALSE(FFrame->splIPTC->isEnabled()) << "the splitter under a collapsed panel rests";
    EXPECT_FALSE(FFrame->splIPTC->ShowGrip());
    EXPECT_TRUE(FFrame->splEXIF->isEnabled());
    EXPECT_EQ(FFrame->splBottom->ControlSize(), 166);
    const struct
    {
        brxTSplitter *FSplitter;
        int FMin;
    } minimums[] = {{FFrame->splRight, 1}, {FFrame->splHistogram, 45}, {FFrame->splEXIF, 60},
                    {FFrame->splIPTC, 60}, {FFrame->splBottom, 1}};
    for (const auto &m : minimums)
        EXPECT_EQ(m.FSplitter->MinSize(), m.FMin) << m.FSplitter->objectName().toStdString();

    // Expanding it again lets its splitter work.
    FFrame->ropIPTC->TitleBar()->click();
    EXPECT_FALSE(FFrame->ropIPTC->Collapsed());
    EXPECT_TRUE(FFrame->splIPTC->isEnabled());
}

TEST_F(ImageBrowserSettings, SavedSizesComeBackAlikeOnADenseScreenAndACollapsedPanelKeepsItsHeight)
{
    // Sizes are stored in pixels of the screen. At 144 ppi, 333 becomes 333 x 144 / 96 = 499.5,
    // which has to be rounded to be stored and must still read back as 333.
    for (int ppi : {96, 144, 192}) {
        SCOPED_TRACE(ppi);
        Place();
        FFrame->SetPixelsPerInchSource([ppi] { return ppi; });
        FFrame->splRight->SetControlSize(333);
        FFrame->splBottom->SetControlSize(201);
        // The pass before this one stored the panel as collapsed, and Place() has just loaded
        // that, so it is expanded again before its height is set.
        FFrame->ropEXIF->SetCollapsed(false);
        FFrame->ropHistogram->SetExpandedHeight(150);
        FFrame->ropEXIF->SetExpandedHeight(177);
        FFrame->ropIPTC->SetExpandedHeight(91);
        FFrame->SaveSettings();
        // Saved a second time while collapsed. That save must keep the 177 of the expanded panel
        // and not replace it with the collapsed height.
        FFrame->ropEXIF->SetCollapsed(true);
        FFrame->SaveSettings();

        // Loading and saving three times in a row would reveal a rounding error that grows by a
        // pixel per start, which a single round could hide.
        for (int start = 0; start < 3; ++start) {
            Place();
            FFrame->SetPixelsPerInchSource([ppi] { return ppi; });
            // Place() loads before the density is replaced, so the values are read again at the
            // density they were saved with.
            FFrame->LoadSettings();
            EXPECT_EQ(FFrame->splRight->ControlSize(), 333);
            EXPECT_EQ(FFrame->splBottom->ControlSize(), 201);
            EXPECT_EQ(FFrame->ropHistogram->ExpandedHeight(), 150);
            EXPECT_EQ(FFrame->ropEXIF->ExpandedHeight(), 177) << "kept from when it was expanded";
            EXPECT_TRUE(FFrame->ropEXIF->Collapsed());
            EXPECT_EQ(FFrame->ropIPTC->ExpandedHeight(), 91);
            FFrame->SaveSettings();
        }
        EXPECT_EQ(Stored("frameImageBrowserInfoWidth"), delphi::MulDiv(333, ppi, 96));
        EXPECT_EQ(Stored("ropEXIFCollapsed"), 1);
    }
}

TEST_F(ImageBrowserSettings, FontsAndRowsFollowTheScreenDensity)
{
    Place();
    // Row heights scale from 18 at 96 ppi: 120 ppi gives 22.5, rounded up to 23. The footer values
    // fit a height of 24 scaled the same way with a floor of 28, so 120 ppi gives 30 while 96 ppi
    // stays at 28.
    const struct
    {
        int FPpi;
        int FRowHeight;
        int FFooter;
    } cases[] = {{96, 18, 28}, {120, 23, 30}, {144, 27, 36}, {192, 36, 48}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FPpi);
        FFrame->SetPixelsPerInchSource([&c] { return c.FPpi; });
        FFrame->AdjustImageBrowserFrameFonts();
        EXPECT_EQ(FFrame->brxTPropertyValues1->RowHeight(), c.FRowHeight);
        EXPECT_EQ(FFrame->brxTPropertyValues2->RowHeight(), c.FRowHeight);
        // Font sizes are in points, which already follow the density, so this number must not be
        // scaled as well.
        EXPECT_EQ(FFrame->brxTPropertyValues1->FontSize(), 9);
        EXPECT_EQ(FFrame->pnlSearchFooter->height(), c.FFooter);
    }
    // The tree's nodes and the date edits are as high as the main window's list rows.
    EXPECT_EQ(FFrame->ShellFolderTree->NodeHeight(), FHost.FItemHeight);
    EXPECT_EQ(FFrame->deFrom->height(), FHost.FItemHeight);
    EXPECT_EQ(FFrame->deTo->height(), FHost.FItemHeight);
    EXPECT_EQ(FFrame->brxDBImage->Toolbar()->font().pointSize(), 9);
}

TEST_F(ImageBrowserSettings, ThePlacedFrameOpensTheRecentFolderAndKeepsItsSyncCheckInTheProfile)
{
    vtest::TestDatabase settingsDb{QStringLiteral("brxSettings")};
    brxTDBProfile *profile = brxTDBProfile::CreateGlobal();
    // Destroys the global profile on whatever way the test ends. Being declared after settingsDb
    // it runs first, so the profile goes while its connection still exists.
    const auto destroy = qScopeGuard([] { brxTDBProfile::DestroyGlobal(); });
    profile->SetConnection(settingsDb.Connection());
    profile->SetName(QStringLiteral("Default"));
    // The Sync check is on in a frame without such an entry, so finding it off below proves that
    // the profile was read.
    profile->SetKeyValBool(brxTImageBrowserPlacement::SyncProfileKey, false);
    const QString folder = WriteCaptures("recent");
    FSettings.FImageBrowserRecentPath = folder;

    // A folder stays unopened only when the frame is docked on the first run. A separate window
    // opens it even then.
    const struct
    {
        bool FDocked;
        bool FFirstRun;
        bool FOpens;
    } cases[] = {{true, true, false}, {true, false, true}, {false, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FDocked ? "docked" : "in its own window");
        SCOPED_TRACE(c.FFirstRun ? "first run" : "run before");
        FSettings.FBrowserFirstRun = c.FFirstRun;
        Place(c.FDocked);
        EXPECT_EQ(FFrame->ShellFolderTree->Path(), c.FOpens ? folder : QString());
        EXPECT_EQ(FFrame->brxThumbnailController->Path(), c.FOpens ? folder : QString());
        EXPECT_EQ(FFrame->dsImages->DataSet(), FFrame->brxThumbnailController->SQLQuery());
        EXPECT_EQ(FFrame->deTo->date(), QDate::currentDate());
        EXPECT_EQ(FFrame->deFrom->date(), QDate::currentDate().addDays(-1));
        EXPECT_FALSE(FFrame->mnuThumbsSync->isChecked()) << "the Sync check comes from the profile";
        EXPECT_FALSE(FFrame->brxThumbnailController->AutoSync());
    }

    FFrame->mnuThumbsSync->trigger();
    EXPECT_TRUE(FFrame->brxThumbnailController->AutoSync());
    FFrame->brxDBImage->SetShowToolbar(true);
    FFrame->brxDBImage->SetMagnifierPower(175);
    // Spreads the frame's state over three places: the Sync check goes to the profile, the panel
    // sizes to the registry, and the toolbar and magnifier to the settings object.
    brxTImageBrowserPlacement::Keep(*FFrame);
    EXPECT_TRUE(profile->GetKeyValBool(brxTImageBrowserPlacement::SyncProfileKey, false));
    // No step here sets this width, so 300 is what the frame started with.
    EXPECT_EQ(Stored("frameImageBrowserInfoWidth"), 300);
    EXPECT_TRUE(FSettings.FImageBrowserShowToolbar);
    EXPECT_EQ(FSettings.FImageBrowserMagnifierPower, 175);
}

} // namespace

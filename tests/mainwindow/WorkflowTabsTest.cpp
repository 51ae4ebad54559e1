// The workflow choice and the workflow tabs' strips on the started program: which tab shows,
// which set-up runs when, what the enable boxes reset, and the strips' popup on captures
// filed into their folders.

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsTabSheet.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "catalogue/browser/TfrmThumbstripConfigure.h"
#include "platform/dataset/brxTDataSet.h"
#include "tests/mainwindow/CaptureFilingFixture.h"
#include "tests/support/WaitFor.h"
#include "workflows/batch/brxTBatchTab.h"
#include "workflows/tabs/brxTWorkflowStrip.h"
#include "workflows/tabs/brxTWorkflowStripKind.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QSlider>
#include <QStandardPaths>
#include <QTabWidget>

namespace {

using vtest::AnsweringDialogService;

// Runs the workflow choice and the strips of the workflow tabs on a started main window. Choose
// selects a workflow as its menu item would, which sets its tab up, and FileInto then files
// captures while a GUI state says which workflow they belong to. Strip and Rows reach a tab's
// strip and its dataset by component name, so checks can follow a capture from the folder to the
// row. A tab has to be chosen before captures are filed for it, as its strip lists nothing until
// it is set up.
class WorkflowTabs : public CaptureFilingFixture
{
protected:
    // The menu item's click (its handler: without a camera the rules disable most items),
    // and the coalesced refresh of the GUI states at once.
    void Choose(const char *AMenuItem)
    {
        // The item's Tag property holds the workflow's GUI state number, and SelectWorkflow takes
        // that number. The item must exist, since the result is used unchecked.
        QAction *item = Main().MenuItem(QLatin1String(AMenuItem));
        item->setChecked(true);
        Main().SelectWorkflow(item->property("Tag").toInt());
        States().Refresh();
    }
    // Only for components whose strip exists, because the pointer is dereferenced. Where a strip
    // may be missing, tests call WorkflowStrip and check for null.
    brxTWorkflowStrip &Strip(const char *AComponent) { return *Main().WorkflowStrip(QLatin1String(AComponent)); }
    // May be null, so FileInto checks the dataset before it asks for a record count.
    brxTDataSet *Rows(const char *AComponent) { return Strip(AComponent).DataSet(); }
    bool TabShown(QWidget *APage) const
    {
        // A page that is not among the tabs gives the index -1 and counts as not shown.
        const int index = Main().pcTabs->indexOf(APage);
        return index >= 0 && Main().pcTabs->isTabVisible(index);
    }
    // Files ACount captures while the workflow's filing state holds and waits for the
    // strip to list them.
    void FileInto(const char *AComponent, int AState, int ACount)
    {
        // The state has to hold over all deliveries, since it decides which workflow's folder a
        // file goes to. It is removed again so that later captures are not filed there as well.
        States().AddState(AState);
        for (int i = 0; i < ACount; ++i)
            Deliver(QStringLiteral("jpg"), Jpeg());
        States().RemoveState(AState);
        // The rows arrive some time after the files. ACount is compared with the total, so the
        // strip must be empty before the call; a count of -1 in the message means that there is no
        // dataset.
        ASSERT_TRUE(vtest::WaitFor([&] { return Rows(AComponent) && Rows(AComponent)->RecordCount() == ACount; }))
            << AComponent << " lists " << (Rows(AComponent) ? Rows(AComponent)->RecordCount() : -1);
    }
    QString CurrentFile(const char *AComponent)
    {
        // Joined without a separator, so SRC_PATH has to end in one. It describes the row the
        // dataset stands on, which changes as the strip moves.
        return Rows(AComponent)->Value(QStringLiteral("SRC_PATH")).toString() +
               Rows(AComponent)->Value(QStringLiteral("SRC_FILE_NAME")).toString();
    }
    // The confirmations asked so far, their last line each.
    QStringList ConfirmedFiles() const
    {
        QStringList files;
        // Other kinds of dialog are skipped, since only a confirm request may be read from
        // FRequest here. The delete question names its file in its last line.
        for (const AnsweringDialogService::TAsked &asked : FDialogs->Asked())
            if (asked.FKind == AnsweringDialogService::TKind::Confirm)
                files << std::get<brxTConfirmRequest>(asked.FRequest).FLines.last();
        return files;
    }
};

// ---- workflow selection --------------------------------------------------------------------------

TEST_F(WorkflowTabs, EachWorkflowShowsOnlyItsOwnTabAndStoresItsState)
{
    TfrmMain &main = Main();
    const struct
    {
        const char *FItem;
        int FState;
        // Null for the entry without a workflow, which has no tab of its own; the checks on pages
        // skip it.
        TsTabSheet *FPage;
    } cases[] = {
        {"mnuWorkflowHDR", gsWorkflowHDR, main.tsHDR},
        {"mnuWorkflowBulb", gsWorkflowBulb, main.tsBulb},
        {"mnuWorkflowBurst", gsWorkflowBurst, main.tsBurst},
        {"mnuWorkflowPulse", gsWorkflowPulse, main.tsPulse},
        {"mnuWorkflowTimelapse", gsWorkflowTimelapse, main.tsTimelapse},
        {"mnuWorkflowStopMotion", gsWorkflowStopMotion, main.tsStopMotion},
        {"mnuWorkflowLongExposure", gsWorkflowLongExposure, main.tsLongExposure},
        {"mnuWorkflowFocusStacking", gsWorkflowFocusStacking, main.tsFocusStacking},
        {"mnuWorkflowNone", gsWorkflowNone, nullptr},
    };
    // Each choice is compared with the whole table, so a tab or state left over from the choice
    // before it fails. The entry without a tab comes last and so has to hide one that is showing.
    for (const auto &chosen : cases) {
        SCOPED_TRACE(chosen.FItem);
        Choose(chosen.FItem);
        EXPECT_EQ(main.Settings()->FWorkflow, chosen.FState);
        for (const auto &other : cases) {
            if (other.FPage) {
                EXPECT_EQ(TabShown(other.FPage), other.FPage == chosen.FPage) << other.FItem;
            }
            EXPECT_EQ(States().InState(other.FState), other.FState == chosen.FState) << other.FItem;
        }
        if (chosen.FPage) {
            // Checked only where there is a page: choosing by menu also brings the tab to the
            // front, while the start of the program does not.
            EXPECT_EQ(main.pcTabs->currentWidget(), chosen.FPage);
        }
    }
    EXPECT_TRUE(TabShown(main.tsBody)) << "the other tabs stay";
}

TEST_F(WorkflowTabs, ATabIsSetUpOnceAndLongExposureResetsItsBoxesEveryTime)
{
    TfrmMain &main = Main();
    // Read before the first choice; afterwards the strip stays set up for as long as the program
    // runs.
    EXPECT_FALSE(Strip("HDR").IsSetUp()) << "a tab never chosen is not set up";
    EXPECT_FALSE(Strip("HDR").Controller()->Active());
    // Set before the first choice because the set-up reads the strip's template from the settings.
    main.Settings()->FHDRThumbStripTemplate = QStringLiteral("Filename");
    Choose("mnuWorkflowHDR");
    EXPECT_TRUE(Strip("HDR").Controller()->Active());
    EXPECT_EQ(Strip("HDR").Strip()->Template(), QStringList{QStringLiteral("Filename")});

    // A probe: if the second choice ran the set-up again, the strip would take these two items and
    // lose "Filename".
    main.Settings()->FHDRThumbStripTemplate = QStringLiteral("Histogram,Exposure");
    Choose("mnuWorkflowLongExposure");
    EXPECT_EQ(main.edtLEShutterSpeed->text(), QStringLiteral("1/200"));
    EXPECT_EQ(main.edtLESFstop->text(), QStringLiteral("12"));
    Choose("mnuWorkflowHDR");
    EXPECT_EQ(Strip("HDR").Strip()->Template(), QStringList{QStringLiteral("Filename")})
        << "the second choice does not set the tab up again";

    // Values other than the defaults, so that the next choice visibly puts them back. This tab
    // refills its boxes on every choice, although its strip is set up only once.
    main.edtLEShutterSpeed->setText(QStringLiteral("4"));
    main.edtLESFstop->setText(QStringLiteral("3"));
    Choose("mnuWorkflowLongExposure");
    EXPECT_EQ(main.edtLEShutterSpeed->text(), QStringLiteral("1/200"));
    EXPECT_EQ(main.edtLESFstop->text(), QStringLiteral("12"));
}

TEST_F(WorkflowTabs, AChoiceUnticksTheEnableBoxesThroughTheirHandlers)
{
    TfrmMain &main = Main();
    Choose("mnuWorkflowStopMotion");
    // The active and inactive states form a pair, and a handler has to remove one as it adds the
    // other. That is why the checks below look at both.
    EXPECT_TRUE(States().InState(gsWorkflowStopMotionInActive)) << "a fresh Stop Motion tab starts inactive";
    main.cbSMEnabled->setChecked(true);
    EXPECT_TRUE(main.Settings()->FSMEnabled);
    EXPECT_TRUE(States().InState(gsWorkflowStopMotionActive));
    // Choosing the workflow that is already chosen counts as a choice too: it unticks the box, and
    // the stored setting goes with it.
    Choose("mnuWorkflowStopMotion");
    EXPECT_FALSE(main.cbSMEnabled->isChecked());
    EXPECT_FALSE(main.Settings()->FSMEnabled);
    EXPECT_TRUE(States().InState(gsWorkflowStopMotionInActive)) << "the second set-up turns it inactive";
    EXPECT_FALSE(States().InState(gsWorkflowStopMotionActive));

    // Neither box belongs to the workflow chosen at this point, yet each turns its own workflow
    // active. Choosing a third one below must untick both, not just the box of the tab being left.
    for (QCheckBox *box : {main.cbHDREnabled, main.cbTLEnabled})
        box->setChecked(true);
    EXPECT_TRUE(States().InState(gsWorkflowHDRActive));
    EXPECT_TRUE(States().InState(gsWorkflowTimelapseActive));
    Choose("mnuWorkflowPulse");
    EXPECT_FALSE(main.cbHDREnabled->isChecked());
    EXPECT_FALSE(main.cbTLEnabled->isChecked());
    EXPECT_TRUE(States().InState(gsWorkflowHDRInActive));
    EXPECT_FALSE(States().InState(gsWorkflowHDRActive));
    EXPECT_TRUE(States().InState(gsWorkflowTimelapseInActive)) << "the Time-lapse box's handler ran";
    EXPECT_FALSE(States().InState(gsWorkflowTimelapseActive));
}

TEST_F(WorkflowTabs, AnUnknownStoredWorkflowOnlyAddsItsState)
{
    // 99 stands for no workflow. It gets into the next start by being stored at closing and read
    // back, so the close has to succeed first.
    Main().Settings()->FWorkflow = 99;
    ASSERT_TRUE(CloseTwoPass());
    RestartProgram();
    // The stored workflow is applied by the startup timer, so nothing may be checked before it has
    // run.
    RunStartupTimer();
    EXPECT_TRUE(States().InState(99));
    for (QAction *item : Main().pumMainWorkflows->actions())
        EXPECT_FALSE(item->isChecked()) << item->objectName().toStdString();
    // Kinds without a built strip give null and are skipped; none of the others may have been set
    // up by the unknown number.
    for (const brxTWorkflowStripKind &kind : WorkflowStripKinds())
        if (brxTWorkflowStrip *strip = Main().WorkflowStrip(QLatin1String(kind.FComponent))) {
            EXPECT_FALSE(strip->IsSetUp()) << kind.FComponent;
        }
}

TEST_F(WorkflowTabs, TheStoredWorkflowIsChosenAgainAtTheNextStartWithoutSwitchingThePage)
{
    Choose("mnuWorkflowBulb");
    ASSERT_TRUE(CloseTwoPass());
    RestartProgram();
    RunStartupTimer();
    // Tab visibility follows the GUI states at their refresh, which is forced here in place of
    // waiting for it.
    States().Refresh();
    EXPECT_TRUE(States().InState(gsWorkflowBulb));
    EXPECT_TRUE(Main().MenuItem(QStringLiteral("mnuWorkflowBulb"))->isChecked());
    EXPECT_TRUE(Strip("Bulb").IsSetUp());
    EXPECT_TRUE(TabShown(Main().tsBulb));
    // The tab is made visible but stays in the background, so the program opens on its usual page;
    // only a choice by menu switches to it.
    EXPECT_NE(Main().pcTabs->currentWidget(), Main().tsBulb);
}

// ---- strips ----------------------------------------------------------------------------------------

TEST_F(WorkflowTabs, CapturesFiledIntoATabsFolderAppearInItsStripAndFlagTogglesTheRow)
{
    Choose("mnuWorkflowBulb");
    FileInto("Bulb", gsWorkflowBulb, 2);
    // The path the strip watches is also the one stored, so the next start can open the same
    // folder.
    EXPECT_EQ(Main().Settings()->FBulbRecentPath, Strip("Bulb").Controller()->Path());
    QAction *flag = Strip("Bulb").Item(QStringLiteral("mnuBulbThumbsFlag"));
    flag->trigger();
    EXPECT_EQ(Rows("Bulb")->Value(QStringLiteral("FLAG")).toInt(), 1);
    // Emitting aboutToShow runs the popup's preparation without opening a menu. The tick is set
    // there from the row's FLAG, so it is meaningful only after this.
    Strip("Bulb").Popup()->aboutToShow();
    EXPECT_TRUE(flag->isChecked());
    flag->trigger();
    EXPECT_EQ(Rows("Bulb")->Value(QStringLiteral("FLAG")).toInt(), 0);
    // Reads the rows again from the database, so the value checked next is the stored one and not
    // just the dataset's own copy.
    Rows("Bulb")->Refresh();
    EXPECT_EQ(Rows("Bulb")->Value(QStringLiteral("FLAG")).toInt(), 0) << "stored in the row";
}

TEST_F(WorkflowTabs, DeleteAsksAboutTheStripsOwnFileAndTrashesItWithItsSideImageOnYes)
{
    // Two strips hold one file each, so a delete that took its file from the wrong strip would
    // name, or remove, the Burst capture.
    TfrmMain &main = Main();
    Choose("mnuWorkflowBurst");
    // The box is ticked while the capture is filed and unticked afterwards, so that Burst is no
    // longer active when the Bulb capture is delivered.
    main.cbBurstEnabled->setChecked(true);
    FileInto("Burst", gsWorkflowBurstActive, 1);
    main.cbBurstEnabled->setChecked(false);
    Choose("mnuWorkflowBulb");
    FileInto("Bulb", gsWorkflowBulb, 1);
    const QString bulbFile = CurrentFile("Bulb");
    // The side image shares the capture's folder and base name and differs only in the extension:
    // "a.jpg" goes with "a.lvbmp".
    const QString sideImage = QFileInfo(bulbFile).path() + QLatin1Char('/') + QFileInfo(bulbFile).completeBaseName() +
                              QStringLiteral(".lvbmp");
    QFile side(sideImage);
    ASSERT_TRUE(side.open(QIODevice::WriteOnly));
    side.write("side");
    side.close();

    // The answer is given before the question, because the dialog is answered while the delete
    // call is still running.
    FDialogs->AnswerConfirm(false);
    bool allow = true;
    // allow is passed by reference and starts as true, so false afterwards shows that the handler
    // refused the strip's own deletion.
    Q_EMIT Strip("Bulb").Strip()->OnDelete(Strip("Bulb").Strip(), allow);
    EXPECT_FALSE(allow);
    FDialogs->AnswerConfirm(false);
    Strip("Bulb").Item(QStringLiteral("mnuBulbThumbsDelete"))->trigger();
    // Both ways of deleting, the strip's signal and the menu item, must have asked, and about the
    // same file.
    EXPECT_EQ(ConfirmedFiles(), (QStringList{bulbFile, bulbFile})) << "the Bulb strip's file, not the Burst one";
    EXPECT_TRUE(QFileInfo::exists(bulbFile));
    EXPECT_EQ(Rows("Bulb")->RecordCount(), 1);

    FDialogs->AnswerConfirm(true);
    Strip("Bulb").Item(QStringLiteral("mnuBulbThumbsDelete"))->trigger();
    EXPECT_FALSE(QFileInfo::exists(bulbFile));
    EXPECT_FALSE(QFileInfo::exists(sideImage));
    EXPECT_EQ(Rows("Bulb")->RecordCount(), 0);
    // Deleting in one strip leaves the other's rows alone, even though both list captures in the
    // same way.
    EXPECT_EQ(Rows("Burst")->RecordCount(), 1);
}

TEST_F(WorkflowTabs, PopupItemsNeedRowsAndHighQualityNeedsARowNotYetConverted)
{
    Choose("mnuWorkflowPulse");
    brxTWorkflowStrip &strip = Strip("Pulse");
    const auto enabled = [&strip](const char *AItem) {
        return strip.Item(QStringLiteral("mnuPulse") + QLatin1String(AItem))->isEnabled();
    };
    // Items are enabled or disabled as the popup is about to show, so the signal is emitted again
    // after each change of the rows.
    strip.Popup()->aboutToShow();
    for (const char *item : {"ThumbsFlag", "ThumbsHighQuality", "ThumbsDelete"})
        EXPECT_FALSE(enabled(item)) << item << " on an empty dataset";
    // Refresh stays available without rows, since it is the way to get some.
    EXPECT_TRUE(enabled("Refresh"));

    FileInto("Pulse", gsWorkflowPulseActive, 1);
    strip.Popup()->aboutToShow();
    for (const char *item : {"ThumbsFlag", "ThumbsDelete"})
        EXPECT_TRUE(enabled(item)) << item;
    // The quality of a new row is read and not assumed, so the check holds whether or not the row
    // has been converted yet.
    const int quality = Rows("Pulse")->Value(QStringLiteral("QUALITY")).toInt();
    EXPECT_EQ(enabled("ThumbsHighQuality"), quality == 0);
    // Posts the value 1 by hand to mark the row as converted, which makes the last check
    // independent of any conversion.
    ASSERT_TRUE(Rows("Pulse")->Edit());
    Rows("Pulse")->SetFieldValue(QStringLiteral("QUALITY"), 1);
    ASSERT_TRUE(Rows("Pulse")->Post());
    strip.Popup()->aboutToShow();
    EXPECT_FALSE(enabled("ThumbsHighQuality")) << "a row already in high quality";
}

TEST_F(WorkflowTabs, SyncIsStoredOnlyByTimeLapseAndBatchAndBrowseChangesNothingWhenCancelled)
{
    TfrmMain &main = Main();
    Choose("mnuWorkflowTimelapse");
    QAction *sync = Strip("TL").Item(QStringLiteral("mnuTLAutoSync"));
    // Sync starts ticked, so one trigger turns it off, both in the stored setting and in the
    // strip's controller.
    sync->trigger();
    EXPECT_FALSE(main.Settings()->FTLAutoSync);
    EXPECT_FALSE(Strip("TL").Controller()->AutoSync());
    // Changed behind the controller's back, so a tick in the popup can only have come from the
    // setting.
    main.Settings()->FTLAutoSync = true;
    Strip("TL").Popup()->aboutToShow();
    EXPECT_TRUE(sync->isChecked()) << "the popup ticks it from the setting";

    Choose("mnuWorkflowHDR");
    // The HDR item must change its own controller only. The Time-lapse setting is remembered to
    // show that it does not end up there.
    const bool stored = main.Settings()->FTLAutoSync;
    Strip("HDR").Item(QStringLiteral("mnuHDRAutoSync"))->trigger();
    EXPECT_FALSE(Strip("HDR").Controller()->AutoSync());
    EXPECT_EQ(main.Settings()->FTLAutoSync, stored);
    EXPECT_EQ(Strip("StopMotion").Item(QStringLiteral("mnuSMAutoSync")), nullptr) << "Stop Motion has no Sync";

    const QString before = main.Settings()->FHDRRecentPath;
    // No value means that the user cancelled the dialog; the recent path must then stay as it was.
    FDialogs->AnswerFile(std::nullopt);
    Strip("HDR").Item(QStringLiteral("mnuHDRBrowseClick"))->trigger();
    EXPECT_EQ(main.Settings()->FHDRRecentPath, before);
    FDialogs->AnswerFile(FCaptures.Path());
    Strip("HDR").Item(QStringLiteral("mnuHDRBrowseClick"))->trigger();
    // Compared as QDir, so a trailing separator or another spelling of the same folder makes no
    // difference.
    EXPECT_EQ(QDir(main.Settings()->FHDRRecentPath), QDir(FCaptures.Path()));
    EXPECT_EQ(QDir(Strip("HDR").Controller()->Path()), QDir(FCaptures.Path()));
}

TEST_F(WorkflowTabs, ConfigureStoresTheTemplateAndFilter)
{
    TfrmMain &main = Main();
    Choose("mnuWorkflowFocusStacking");
    // Has to be registered before the menu item is triggered, because the window is modal and the
    // call returns only once it is closed. The cast holds because this item opens no other kind of
    // window.
    FDialogs->AnswerModal([](QWidget &AWindow) {
        auto &window = static_cast<TfrmThumbstripConfigure &>(AWindow);
        window.btnClearClick();
        // Of the extensions only JPG stays ticked, and that is the filter text expected below.
        window.cbExtRAW->setChecked(false);
        window.cbExtMOV->setChecked(false);
        window.btnClose->click();
    });
    Strip("FocusStacking").Item(QStringLiteral("mnuFSThumbsConfigure"))->trigger();
    EXPECT_EQ(main.Settings()->FFSThumbStripExtFilter, QStringLiteral("JPG"));
    EXPECT_EQ(Strip("FocusStacking").Controller()->FilterExt(), QStringLiteral("JPG"));
    // Clearing the items does not store an empty template, so the strip still has something to
    // show. The strip and the setting must agree on what that is.
    EXPECT_FALSE(main.Settings()->FFSThumbStripTemplate.isEmpty());
    EXPECT_NE(main.Settings()->FFSThumbStripTemplate, QStringLiteral("Thumbnail,Filename"));
    EXPECT_EQ(Strip("FocusStacking").Strip()->Template().join(QLatin1Char(',')),
              main.Settings()->FFSThumbStripTemplate);
}

TEST_F(WorkflowTabs, BrowserSyncFollowsTheStripOnlyWhileTicked)
{
    TfrmMain &main = Main();
    QStringList followed;
    // Stands in for the image browser and records each file it is told to show.
    main.SetImageBrowserTarget(
        [&followed](const QString &APath, const QString &AFile) { followed << APath + AFile; });
    Choose("mnuWorkflowBulb");
    FileInto("Bulb", gsWorkflowBulb, 2);
    EXPECT_TRUE(followed.isEmpty()) << "browser sync is off by default";
    Strip("Bulb").Item(QStringLiteral("mnuBulbBrowserSync"))->trigger();
    EXPECT_TRUE(main.Settings()->FBulbBrowserSync);
    // Going to the first row and then to the next moves the cursor whichever of the two rows was
    // current.
    Rows("Bulb")->First();
    Rows("Bulb")->Next();
    ASSERT_FALSE(followed.isEmpty());
    // Only the last entry is checked, because the moves may report more than one file on the way.
    EXPECT_EQ(followed.last(), CurrentFile("Bulb"));

    main.SetImageBrowserTarget([](const QString &, const QString &) { throw std::runtime_error("no browser"); });
    // The target throws on this move, yet the cursor must arrive at row 1, the first, since RecNo
    // counts from 1.
    Rows("Bulb")->Prior(); // errors on the way are swallowed
    EXPECT_EQ(Rows("Bulb")->RecNo(), 1);
}

// ---- burst on the simulated camera -----------------------------------------------------------------

TEST_F(WorkflowTabs, ChoosingAnotherWorkflowWithBurstTickedSendsTheCanonSingleFrameCount)
{
    TfrmMain &main = Main();
    QList<qint32> counts;
    // Connected before the camera is, so that the count sent while the profile is applied is
    // caught too.
    QObject::connect(main.CamController, &brxTCamController::OnCommandUpdate,
                     [&counts](brxTCamController *, brxTCommand *ACmd) {
                         // A command reports again as its status changes; counting it only when it
                         // is added gives one entry for each command sent.
                         if (ACmd->FCommandStatus == brxAdded &&
                             ACmd->FCommand == QLatin1String("CONTINUOUSSHOOTINGNUM_SET"))
                             counts << ACmd->FParamValInt;
                     });
    main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
    Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnConnect->isEnabled(); }));
    main.btnConnect->click();
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }));
    // The profile applied for the camera runs the unticked Burst box's handler once.
    ASSERT_TRUE(vtest::WaitFor([&counts] { return counts == QList<qint32>{-1}; }));

    Choose("mnuWorkflowBurst");
    main.WorkflowControl<QSlider>("tbBurstShootingNum")->setValue(5);
    ASSERT_EQ(main.WorkflowTabs().FBurstShootingNum, 5);
    // The bar sends its count as it moves.
    ASSERT_TRUE(vtest::WaitFor([&counts] { return counts == QList<qint32>{-1, 5}; }));
    // Empties the list so that only what ticking the box and leaving the workflow send is counted
    // from here on.
    counts.clear();
    main.cbBurstEnabled->setChecked(true);
    EXPECT_TRUE(main.CamController->InContinuousMode());
    Choose("mnuWorkflowHDR");
    EXPECT_TRUE(vtest::WaitFor([&counts] { return counts.size() == 2; }));
    // Ticking the box sends the bar's 5, and the next choice unticks it, which sends -1 for single
    // frames. In the other order the camera would be left in continuous shooting.
    EXPECT_EQ(counts, (QList<qint32>{5, -1}));
    EXPECT_FALSE(main.CamController->InContinuousMode());
    EXPECT_TRUE(States().InState(gsWorkflowBurstInActive));
    Choose("mnuWorkflowBulb");
    // The Burst box is already unticked by the choice before, so its handler does not run and the
    // count stays at 2.
    EXPECT_EQ(counts.size(), 2) << "an unticked box sends nothing";
}

} // namespace

namespace {

TEST_F(WorkflowTabs, TheBatchStripIsBuiltOnceIntoTheBatchTabsPanelWithItsOwnItems)
{
    TfrmMain &main = Main();
    // The window builds it into the batch tab's Images panel at start; asking again gives
    // the same strip.
    auto *tab = main.pcTabs->findChild<brxTBatchTab *>(QStringLiteral("tsBatch"));
    ASSERT_NE(tab, nullptr);
    QWidget *host = tab->ImagesHost();
    // Asked for directly and not through Strip(), so that a missing strip ends the test with a
    // message and not with a null dereference.
    brxTWorkflowStrip *strip = main.WorkflowStrip(QStringLiteral("Batch"));
    ASSERT_NE(strip, nullptr);
    // Building again for the same panel must hand back the existing strip, or the tab would end up
    // with two.
    EXPECT_EQ(main.BuildBatchStrip(host), strip);
    EXPECT_EQ(strip->StripPanel()->parentWidget(), host);
    EXPECT_EQ(strip->ImageView(), nullptr) << "the batch tab has no image view";
    EXPECT_EQ(strip->Controller()->objectName(), QStringLiteral("brxThumbnailControllerBatch"));
    QStringList items;
    // Separators are actions too and are left out. The list that remains is compared in menu
    // order, so a moved item fails as well as a missing one.
    for (QAction *item : strip->Popup()->actions())
        if (!item->isSeparator())
            items << item->objectName();
    EXPECT_EQ(items, (QStringList{"mnuBatchPreviewViewer", "mnuBatchPreviewEdit", "mnuBatchPreviewBrowser",
                                  "mnuBatchThumbsFlag", "mnuBatchAutoSync", "mnuBatchBrowserSync",
                                  "mnuBatchThumbsHighQuality", "mnuBatchThumbsDelete", "mnuBatchBrowseClick",
                                  "mnuBatchRefresh", "mnuBatchThumbsConfigure"}));
    // The preview items need a row to work on, and no batch has been loaded at this point.
    strip->Popup()->aboutToShow();
    EXPECT_FALSE(strip->Item(QStringLiteral("mnuBatchPreviewViewer"))->isEnabled());

    // Calls SelectWorkflow with the state number itself, without ticking a menu item as Choose
    // does. The batch strip goes through the same set-up as the others: it becomes active and
    // takes its template.
    main.SelectWorkflow(gsWorkflowBatch);
    EXPECT_TRUE(strip->IsSetUp());
    EXPECT_TRUE(strip->Controller()->Active());
    EXPECT_EQ(strip->Strip()->Template(), (QStringList{"Histogram", "Filename"}));
}

} // namespace

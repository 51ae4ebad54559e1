// The timed-shooting tabs' own controls on the started program, without a camera: their
// documented names, kinds and ranges (the profiles and the state rules find them by name),
// the HDR set editor, the long exposure's calculation and metering, the time-lapse's
// option pairs, and the values the filing reads.

#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "mainwindow/profiles/brxTProfileKey.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "tests/mainwindow/CaptureFilingFixture.h"
#include "tests/support/WaitFor.h"
#include "foundation/widgets/TsEdit.h"
#include "workflows/sequences/brxTBurstPulse.h"
#include "workflows/sequences/brxTTimedSequences.h"
#include "workflows/tabs/brxTWorkflowStrip.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QAction>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

using TimedShootingTabs = CaptureFilingFixture;

// The controls with a range: kind, range and start value.
const struct
{
    const char *FName;
    bool FSpin; // else a track bar
    int FMin;
    // For a control whose profile row has a handler starting with "@burstMaximum", this number is
    // set aside and the maximum must equal the row's default instead.
    int FMax;
    // Compared only when no profile row names the control. With a row, the row's default is the
    // expected value and this number is not checked.
    int FValue;
} RangedControls[] = {
    {"seFSStep", true, 1, 10000, 10000},         {"seFSSlices", true, 1, 1000, 1000},
    {"sefSDelay", true, 50, 10000, 10000},       {"tbAdjust", false, -10000, 10000, 0},
    {"spnTLNumImages", true, 1, 100000, 1},      {"spTLOnceEveryImage", true, 2, 86400, 5},
    {"spnBulbDuration", true, 1, 3600, 1000},    {"tbBurstShootingNum", false, 1, 99, 2},
    {"spnPulseInterval", true, 1, 1440, 1000},
};

// Every other named control, by the Qt class it must be.
const struct
{
    // Checked through QObject::inherits, so a control of a subclass passes as well as one of
    // exactly this class.
    const char *FClass;
    std::initializer_list<const char *> FNames;
} NamedControls[] = {
    {"QPushButton",
     {"btnFSPreview", "btnFSCapture", "btnFSCancel", "btnFSFocusNearX10", "btnFSFocusNearX1", "btnFSFocusNeard10",
      "btnFSFocusFard10", "btnFSFocusFarX1", "btnFSFocusFarX10", "btnFSStackShotZero", "btnFSStackShotReturn",
      "btnFSStackShoStop", "btnHDRAdd", "btnHDRRemove", "btnHDRUp", "btnHDRDown", "btnHDRCapture", "btnHDRCancel",
      "btnTLStartNow", "btnTLStopNow", "btnTLCapture", "btnTLCancel", "btnBulbCapture", "btnBulbCancel",
      "btnLECapture", "btnLECalculate", "btnLECaptureLight", "btnLECancelLight", "btnLECaptureDark",
      "btnLECancelDark", "btnBurstCapture", "btnPulseCapture", "btnPulseCancel"}},
    {"QCheckBox",
     {"cbFSSubfolders", "cbFSExportZerene", "cbStackingPreviewImage", "cbHDREnabled", "cbHDRSubfolders",
      "cbTLEnabled", "cbTLSubfolders", "cbTLHDR", "cbBurstEnabled", "cbBurstSubfolders", "cbPulseSubfolders"}},
    {"QRadioButton", {"rbTLStart", "rbTLStartAtThisDateTime", "rbTLAfter", "rbTLStopAtThisDateTime"}},
    {"QListWidget", {"lbHDRAvailable", "lbHDRShoot"}},
    {"QDateEdit", {"deTLStart", "deTLStop"}},
    {"QTimeEdit", {"teTLStart", "teTLStop"}},
    {"QProgressBar", {"pbTL", "pbBulb", "pbLEProgressLight", "pbLEProgressDark"}},
    {"QLineEdit", {"edtLEShutterSpeed", "edtLESFstop", "edtLESExposureTime"}},
    {"QLabel", {"lblBurstShootingNum", "lblPulseInterval", "lblTLOnceEveryImage"}},
};

// The profile row that keeps a control, if any: the first start applies its default.
const brxTProfileKey *ProfileRowOf(const char *AControl)
{
    // Rows may carry no control name, so the pointer is tested before the texts are compared. The
    // first matching row wins.
    for (const brxTProfileKey &row : brxTProfileKey::All())
        if (row.FControl && qstrcmp(row.FControl, AControl) == 0)
            return &row;
    // Null tells the caller to fall back on the start value in its own table.
    return nullptr;
}

// Walks both tables, then checks a few start texts, timers and the popup action that fit neither
// table. A missing control ends the test at once, because the ASSERT lines return before a null
// pointer could be read.
TEST_F(TimedShootingTabs, EveryControlHasItsDocumentedNameKindAndRange)
{
    TfrmMain &main = Main();
    for (const auto &control : RangedControls) {
        SCOPED_TRACE(control.FName);
        int min = 0, max = 0, value = 0;
        if (control.FSpin) {
            // Spin boxes and track bars share no base class that offers a range, so each kind is
            // read through its own type into the same three variables.
            const auto *spin = main.WorkflowControl<QSpinBox>(control.FName);
            ASSERT_NE(spin, nullptr);
            min = spin->minimum(), max = spin->maximum(), value = spin->value();
        } else {
            const auto *bar = main.WorkflowControl<QSlider>(control.FName);
            ASSERT_NE(bar, nullptr);
            min = bar->minimum(), max = bar->maximum(), value = bar->value();
        }
        // A control the profile keeps shows the profile's default from the first start on;
        // without a camera, the burst bar's maximum follows the stored number of shots.
        const brxTProfileKey *row = ProfileRowOf(control.FName);
        // The first start applies the profile's default over the form's start value, so the
        // default takes precedence wherever a row exists.
        const int kept = row ? int(row->FDefault.FNumber) : control.FValue;
        // Both pointers are tested before the prefix is read. Only the beginning of the handler's
        // text has to match.
        const bool maximumFollows = row && row->FHandler && QByteArray(row->FHandler).startsWith("@burstMaximum");
        EXPECT_EQ(min, control.FMin);
        EXPECT_EQ(max, maximumFollows ? kept : control.FMax);
        EXPECT_EQ(value, kept);
    }
    for (const auto &kind : NamedControls) {
        for (const char *name : kind.FNames) {
            // Looked up as a plain QWidget, so that a control of the wrong kind is still found and
            // the next check can report its real class.
            const QWidget *control = main.WorkflowControl<QWidget>(name);
            ASSERT_NE(control, nullptr) << name;
            EXPECT_TRUE(control->inherits(kind.FClass)) << name << " is a " << control->metaObject()->className();
        }
    }
    EXPECT_EQ(main.WorkflowControl<QLineEdit>("edtLEShutterSpeed")->text(), QStringLiteral("1/200"));
    EXPECT_EQ(main.WorkflowControl<QLineEdit>("edtLESFstop")->text(), QStringLiteral("12"));
    EXPECT_EQ(main.WorkflowControl<QLineEdit>("edtLESExposureTime")->text(), QStringLiteral("34.2"));
    // The time-lapse's start time is the profile's default: the moment of the first start.
    const int sinceStart = main.WorkflowControl<QTimeEdit>("teTLStart")->time().secsTo(QTime::currentTime());
    // Times of day carry no date, so passing midnight makes the difference negative. A start at
    // 23:59:50 read at 00:00:10 gives -86380, which is below -85800 and passes as 20 seconds. Ten
    // minutes are allowed either way.
    EXPECT_TRUE((sinceStart >= 0 && sinceStart < 600) || sinceStart < -86400 + 600) << sinceStart;
    EXPECT_EQ(main.Sequences()->Bulb.ProgressTimer().objectName(), QStringLiteral("tmrBulb"));
    // In milliseconds, so the bulb progress advances once a second.
    EXPECT_EQ(main.Sequences()->Bulb.ProgressTimer().interval(), 1000);
    EXPECT_EQ(main.BurstPulse().BurstCountTimer().objectName(), QStringLiteral("tmrBurstSlider"));
    // The stacking strip's popup exports the stack folder.
    EXPECT_NE(main.findChild<QAction *>(QStringLiteral("mnuFSExportZS")), nullptr);
}

TEST_F(TimedShootingTabs, TickingBurstEnabledShowsTheFrameCountItSends)
{
    TfrmMain &main = Main();
    // The burst tab is chosen before its box is ticked, so that the state checked below is entered
    // from the burst workflow.
    main.SelectWorkflow(gsWorkflowBurst);
    auto *label = main.WorkflowControl<QLabel>("lblBurstShootingNum");
    const int count = main.WorkflowControl<QSlider>("tbBurstShootingNum")->value();
    // Without this check the test could pass on a label that already showed the right number
    // before the tick.
    ASSERT_NE(label->text(), QString::number(count)) << "the form's caption until a change";
    // setChecked emits toggled but not clicked, so this reaches only a reaction tied to the check
    // state.
    main.WorkflowControl<QAbstractButton>("cbBurstEnabled")->setChecked(true);
    EXPECT_TRUE(States().InState(gsWorkflowBurstActive));
    EXPECT_EQ(label->text(), QString::number(count));
}

// The innermost scroll area around a widget, or null.
QScrollArea *ScrollAreaOf(QWidget *AWidget)
{
    // The search starts at the parent, so a widget that is itself a scroll area is not returned as
    // its own. The ancestor check accepts an area only if the widget lies in its scrolled content,
    // which leaves out the area's own scroll bars.
    for (QWidget *w = AWidget->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w); area && area->widget() && area->widget()->isAncestorOf(AWidget))
            return area;
    return nullptr;
}

// Whether AWidget lies across the right or left edge of AArea's viewport.
bool OutsideSideways(QWidget *AWidget, const QScrollArea &AArea)
{
    // mapTo needs the viewport to be an ancestor of the widget, which holds for an area found by
    // ScrollAreaOf and for an outer area around it.
    const QRect place(AWidget->mapTo(AArea.viewport(), QPoint(0, 0)), AWidget->size());
    // QRect::right() is left + width - 1, hence the -1 here: a widget 100 wide at 0 has its right
    // edge at 99 and just fits a viewport 100 wide. Overflow at the top or bottom is not looked
    // at.
    return place.left() < 0 || place.right() > AArea.viewport()->width() - 1;
}

// For each workflow the layout is measured first and the focus moved afterwards, because taking
// the focus can scroll a panel and would shift the positions being measured.
TEST_F(TimedShootingTabs, EveryWorkflowTabFitsTheTabsColumnOrScrollsBothWays)
{
    TfrmMain &main = Main();
    // A widget receives the keyboard focus only in the active window, and the second half of the
    // loop depends on that.
    main.activateWindow();
    const int workflows[] = {gsWorkflowFocusStacking, gsWorkflowHDR,      gsWorkflowTimelapse,  gsWorkflowBulb,
                             gsWorkflowLongExposure,  gsWorkflowBurst,    gsWorkflowPulse,      gsWorkflowStopMotion};
    for (const int workflow : workflows) {
        main.SelectWorkflow(workflow);
        QWidget *page = main.pcTabs->currentWidget();
        SCOPED_TRACE(page->objectName().toStdString());
        // Positions and sizes mean little before the page is shown and laid out, so the measuring
        // waits for it. The events processed next let pending layout requests run.
        ASSERT_TRUE(vtest::WaitFor([page] { return page->isVisible(); }));
        QCoreApplication::processEvents();
        // The tabs column takes the page's height first and its width after.
        vtest::WaitFor([&main] { return main.pcTabs->width() <= main.sScrollBox1->viewport()->width(); });
        // Matches by the start of the object name, which keeps out the helper widgets Qt creates
        // inside its own controls, such as the line edit of a spin box. Labels named "lbl..."
        // match through "lb".
        const QList<QWidget *> controls = page->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^(btn|cb|se|sef|spn|sp|tb|ed|lb|rb|de|te|pb)")));
        // An empty list would let both loops below pass without checking anything.
        ASSERT_FALSE(controls.isEmpty());
        for (QWidget *control : controls) {
            // Asks whether the control would show if the page did, so controls hidden by the form
            // itself are left out.
            if (!control->isVisibleTo(page))
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            // Within the panel it scrolls in, or that panel scrolls sideways to it; the
            // panel itself within the tabs column, which never scrolls sideways.
            QScrollArea *area = ScrollAreaOf(control);
            ASSERT_NE(area, nullptr);
            // Sticking out is accepted only in an inner panel whose horizontal bar is on screen.
            // For a control lying directly in the tabs column there is no such way out.
            EXPECT_TRUE(!OutsideSideways(control, *area) ||
                        (area != main.sScrollBox1 && area->horizontalScrollBar()->isVisible()));
            if (area != main.sScrollBox1) {
                // A panel that scrolls sideways is of use only if its own edges, and with them its
                // scroll bar, lie within the column.
                EXPECT_FALSE(OutsideSideways(area, *main.sScrollBox1));
            }
        }
        // A control taking the focus never leaves the panel scrolled where no bar brings it back.
        for (QWidget *control : controls) {
            QScrollArea *area = ScrollAreaOf(control);
            // Disabled or hidden controls and those with no focus policy cannot be reached with
            // the Tab key, so they cannot cause the scrolling looked for here.
            if (!area || !control->isVisibleTo(page) || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus)
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            control->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            // A shifted position is allowed only with a visible bar to undo it. Both levels are
            // checked, since moving the focus may scroll the inner panel, the column or both; when
            // they are the same area it is simply checked twice.
            for (QScrollArea *a : {area, main.sScrollBox1})
                EXPECT_TRUE(a->horizontalScrollBar()->value() == 0 || a->horizontalScrollBar()->isVisible());
        }
    }
}

TEST_F(TimedShootingTabs, TheHDRSetEditorKeepsSpeedsOnceRepeatsBulbEntriesAndStoresTheSet)
{
    TfrmMain &main = Main();
    auto *available = main.WorkflowControl<QListWidget>("lbHDRAvailable");
    auto *shoot = main.WorkflowControl<QListWidget>("lbHDRShoot");
    // These become rows 0, 1 and 2, the numbers passed to add below.
    available->addItems({QStringLiteral("1/1000"), QStringLiteral("1/250"), QStringLiteral("Bulb")});
    const auto add = [&](int ARow) {
        // The add handler works on the current row of the available list, so the row has to be
        // selected before the call.
        available->setCurrentRow(ARow);
        main.btnHDRAddClick();
    };
    add(1);
    add(1); // already in the set
    add(0);
    // The answer must be waiting before the add, because adding "Bulb" asks for its length. Each
    // bulb entry takes one answer.
    FDialogs->AnswerFloat(30.0);
    add(2);
    FDialogs->AnswerFloat(30.0);
    add(2);
    FDialogs->AnswerFloat(std::nullopt); // cancelled
    add(2);
    // The set keeps the order of adding, not that of the available list. The second 1/250 and the
    // cancelled bulb left no trace, so six calls give four entries, and 30.0 is written as "30".
    EXPECT_EQ(main.FHDRCompiledTextStr, QStringLiteral("1/250,1/1000,Bulb - 30,Bulb - 30"));
    EXPECT_EQ(main.WorkflowTabs().FHDRCount, 4);
    EXPECT_EQ(shoot->count(), 4);

    shoot->setCurrentRow(1);
    main.btnHDRUpClick();
    EXPECT_EQ(main.FHDRCompiledTextStr, QStringLiteral("1/1000,1/250,Bulb - 30,Bulb - 30"));
    // The selection moves with the entry, so repeated clicks keep moving the same speed.
    EXPECT_EQ(shoot->currentRow(), 0);
    main.btnHDRUpClick(); // the first has nothing above it
    EXPECT_EQ(main.FHDRCompiledTextStr, QStringLiteral("1/1000,1/250,Bulb - 30,Bulb - 30"));
    // Moves 1/1000 from row 0 back to row 1, so 1/250 is first again and is the entry removed
    // next.
    main.btnHDRDownClick();
    EXPECT_EQ(shoot->currentRow(), 1);

    // Removing the first entry selects the new first one; removing another the one before.
    shoot->setCurrentRow(0);
    main.btnHDRRemoveClick();
    EXPECT_EQ(shoot->currentRow(), 0);
    EXPECT_EQ(main.FHDRCompiledTextStr, QStringLiteral("1/1000,Bulb - 30,Bulb - 30"));
    // The last of three entries: removing row 2 leaves two and selects row 1.
    shoot->setCurrentRow(2);
    main.btnHDRRemoveClick();
    EXPECT_EQ(shoot->currentRow(), 1);
    EXPECT_EQ(main.WorkflowTabs().FHDRCount, 2);

    // Loading replaces the set. Had it appended to the two entries left over, the list would hold
    // four and the stored text would begin with 1/1000.
    main.LoadHDRShootList(QStringLiteral("1/60,Bulb - 2.5"));
    EXPECT_EQ(shoot->count(), 2);
    EXPECT_EQ(shoot->item(1)->text(), QStringLiteral("Bulb - 2.5"));
    EXPECT_EQ(main.FHDRCompiledTextStr, QStringLiteral("1/60,Bulb - 2.5"));
}

TEST_F(TimedShootingTabs, AnEmptySetCapturesNothing)
{
    TfrmMain &main = Main();
    // The handler is called directly on the set as the first start leaves it, with nothing added.
    main.btnHDRCaptureClick();
    EXPECT_FALSE(States().InState(gsInProcessBracketingCapture));
    EXPECT_FALSE(main.Sequences()->HDR.Running());
}

// The result is the metered time multiplied by 2 to the power of the stops, rounded to whole
// seconds: 1/200 s with 12 stops is 4096 / 200 = 20.48, shown as 20. The cases also cover
// surrounding blanks, upper and lower case and zero stops.
TEST_F(TimedShootingTabs, CalculateDoublesTheMeteredTimeOncePerStop)
{
    const struct
    {
        const char *FSpeed;
        const char *FStops;
        const char *FSeconds;
    } cases[] = {
        {"1/200", "12", "20"}, // Round(20.48)
        {" BULB ", "3", "8"},  // bulb meters as 1 s
        {"lo", "0", "1"},
        {"fast", "4", "16"},   // unreadable: 1 s
        {"2", "many", "4"},    // an unreadable stop count is one stop
        {"0.5", "1", "1"},
    };
    TfrmMain &main = Main();
    for (const auto &c : cases) {
        main.edtLEShutterSpeed->setText(QLatin1String(c.FSpeed));
        main.edtLESFstop->setText(QLatin1String(c.FStops));
        main.btnLECalculateClick();
        EXPECT_EQ(main.WorkflowControl<QLineEdit>("edtLESExposureTime")->text(), QLatin1String(c.FSeconds))
            << c.FSpeed << " with " << c.FStops;
    }
}

TEST_F(TimedShootingTabs, ALongExposureBelowTwoSecondsQueuesNothingAndEndsTheFrame)
{
    TfrmMain &main = Main();
    // One time is a readable number below the limit, the other is no number at all. Both must be
    // turned away in the same manner.
    for (const char *time : {"1.5", "soon"}) {
        main.WorkflowControl<QLineEdit>("edtLESExposureTime")->setText(QLatin1String(time));
        main.btnLECaptureLightClick();
        // The refusal has to leave the light frame marked as inactive, not merely unstarted, with
        // the camera free and no progress running.
        EXPECT_TRUE(States().InState(gsBulbModeCapLightInActive)) << time;
        EXPECT_FALSE(States().InState(gsBulbModeCapLightActive)) << time;
        EXPECT_FALSE(States().InState(gsCamBusy)) << time;
        EXPECT_FALSE(main.Sequences()->Bulb.ProgressRunning()) << time;
    }
}

TEST_F(TimedShootingTabs, TheMeteringShotPutsTheNewestCataloguedSpeedIntoTheSpeedBox)
{
    TfrmMain &main = Main();
    // The catalogue's newest image: the filed shot of 1/125 s, once baked.
    Deliver(QStringLiteral("jpg"), Jpeg());
    const auto rows = [&main] {
        return main.RepositoryConnection()->Connection().Scalar(QStringLiteral("SELECT COUNT(*) FROM IMAGE"), {}, 0).toInt();
    };
    // Cataloguing goes on after the delivery returns, so the test waits for the row before reading
    // the newest speed.
    ASSERT_TRUE(vtest::WaitFor([&rows] { return rows() == 1; }));
    EXPECT_EQ(main.ReadLastShutterSpeed(), QStringLiteral("1/125"));

    // Set by hand in place of a metering shot under way. The next delivered frame is then taken as
    // its result and has to clear the state again.
    States().AddState(gsWorkflowLongExposureCap);
    Deliver(QStringLiteral("jpg"), Jpeg());
    // The box starts out with 1/200, so 1/125 can only have come from the shot. Both deliveries
    // carry the same speed, so it does not matter which of them is the newest in the catalogue at
    // this moment.
    EXPECT_EQ(main.edtLEShutterSpeed->text(), QStringLiteral("1/125"));
    EXPECT_FALSE(States().InState(gsWorkflowLongExposureCap));
}

TEST_F(TimedShootingTabs, TheTimeLapseOptionsFormTwoPairsAndNowProposesTheNextMinute)
{
    TfrmMain &main = Main();
    const auto ticked = [&main](const char *AName) { return main.WorkflowControl<QAbstractButton>(AName)->isChecked(); };
    // Before a camera is connected the rules keep the options disabled: their handlers run.
    main.rbTLStartClick();
    main.rbTLStopAtThisDateTimeClick();
    EXPECT_TRUE(ticked("rbTLStart"));
    EXPECT_TRUE(ticked("rbTLStopAtThisDateTime"));
    main.rbTLStartAtThisDateTimeClick();
    main.rbTLAfterClick();
    EXPECT_FALSE(ticked("rbTLStart"));
    EXPECT_TRUE(ticked("rbTLStartAtThisDateTime"));
    EXPECT_TRUE(ticked("rbTLAfter"));
    EXPECT_FALSE(ticked("rbTLStopAtThisDateTime"));

    // Taken before the two clicks, so the time the handlers need can only lengthen the distances
    // measured below.
    const QDateTime before = QDateTime::currentDateTime();
    main.btnTLStartNowClick();
    main.btnTLStopNowClick();
    // Date and time are joined before comparing, so a proposal that crosses midnight is still
    // measured correctly: 23:59:45 plus 30 seconds is 00:00:15 on the next day.
    const QDateTime start(main.WorkflowControl<QDateEdit>("deTLStart")->date(),
                          main.WorkflowControl<QTimeEdit>("teTLStart")->time());
    const QDateTime stop(main.WorkflowControl<QDateEdit>("deTLStop")->date(),
                         main.WorkflowControl<QTimeEdit>("teTLStop")->time());
    // Start is proposed about 30 seconds ahead and stop about 60, so the two lie half a minute
    // apart. Two seconds of slack cover slow handlers and whole-second rounding.
    EXPECT_NEAR(double(before.secsTo(start)), 30.0, 2.0);
    EXPECT_NEAR(double(before.secsTo(stop)), 60.0, 2.0);
}

TEST_F(TimedShootingTabs, ATimeLapseWithoutShotsToTakeDoesNothing)
{
    TfrmMain &main = Main();
    // No option ticked (the first start's profile ticks "start" and "after"), then a stop
    // time already past.
    for (const char *option : {"rbTLStart", "rbTLStartAtThisDateTime", "rbTLAfter", "rbTLStopAtThisDateTime"}) {
        auto *button = main.WorkflowControl<QAbstractButton>(option);
        // Qt refuses to untick the chosen button of an exclusive group, so exclusiveness is lifted
        // for the moment and then restored for the clicks further down.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    main.btnTLCaptureClick();
    EXPECT_FALSE(States().InState(gsWorkflowTLCaptureActive));
    main.rbTLStartClick();
    main.rbTLStopAtThisDateTimeClick();
    const QDateTime past = QDateTime::currentDateTime().addSecs(-60);
    // The date is set along with the time, because a minute ago may have been yesterday.
    main.WorkflowControl<QDateEdit>("deTLStop")->setDate(past.date());
    main.WorkflowControl<QTimeEdit>("teTLStop")->setTime(past.time());
    main.btnTLCaptureClick();
    EXPECT_FALSE(States().InState(gsWorkflowTLCaptureActive));
    EXPECT_FALSE(States().InState(gsCamBusy));
    // The capture was turned away before any shots were counted, so no total is left behind.
    EXPECT_EQ(main.FTLTotalToShoot, 0);
}

TEST_F(TimedShootingTabs, TheBoxesAndCountsTheFilingReadsFollowTheirControls)
{
    TfrmMain &main = Main();
    const struct
    {
        const char *FBox;
        // A pointer to member lets one loop read a different field of the tab values for each box.
        bool brxTWorkflowTabValues::*FValue;
    } boxes[] = {
        {"cbFSSubfolders", &brxTWorkflowTabValues::FFSSubfolders},
        {"cbFSExportZerene", &brxTWorkflowTabValues::FFSExportZerene},
        {"cbBurstSubfolders", &brxTWorkflowTabValues::FBurstSubfolders},
        {"cbPulseSubfolders", &brxTWorkflowTabValues::FPulseSubfolders},
        {"cbTLSubfolders", &brxTWorkflowTabValues::FTLSubfolders},
        {"cbTLHDR", &brxTWorkflowTabValues::FTLHDR},
        {"cbHDRSubfolders", &brxTWorkflowTabValues::FHDRSubfolders},
    };
    for (const auto &box : boxes) {
        auto *control = main.WorkflowControl<QAbstractButton>(box.FBox);
        // Ticked and then unticked, because a box the profile already ticked does not change on
        // the first call. The second call changes it in either case.
        control->setChecked(true);
        EXPECT_TRUE(main.WorkflowTabs().*box.FValue) << box.FBox;
        control->setChecked(false);
        EXPECT_FALSE(main.WorkflowTabs().*box.FValue) << box.FBox;
    }
    main.WorkflowControl<QSpinBox>("seFSSlices")->setValue(7);
    EXPECT_EQ(main.WorkflowTabs().FFSSlices, 7);
    // The profile leaves the bar's maximum at its stored position; a connected camera's
    // remaining count widens it.
    main.WorkflowControl<QSlider>("tbBurstShootingNum")->setMaximum(99);
    main.WorkflowControl<QSlider>("tbBurstShootingNum")->setValue(9);
    EXPECT_EQ(main.WorkflowTabs().FBurstShootingNum, 9);
    EXPECT_EQ(main.WorkflowControl<QLabel>("lblBurstShootingNum")->text(), QStringLiteral("9"));
}

TEST_F(TimedShootingTabs, ExportToZereneStackerStartsTheProgramWithTheStackFolderAsOneArgument)
{
    TfrmMain &main = Main();
    vtest::TempFolder work;
    // A folder name a shell would split and run.
    const QString stack = work.Path() + QStringLiteral("/Stack 1; touch hacked");
    ASSERT_TRUE(QDir().mkpath(stack));
    const QString arguments = work.File(QStringLiteral("arguments.txt"));
    const QString program = work.File(QStringLiteral("zerene"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n").arg(arguments).toUtf8());
    }
    // Without the execute permission the script could not be started as a program. The block above
    // has already closed the file, as a file still open for writing may not be executable.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    main.Settings()->FFocusStackZSPath = program;
    main.WorkflowStrip(QStringLiteral("FocusStacking"))->Controller()->SetPath(stack);
    auto *exportZS = main.findChild<QAction *>(QStringLiteral("mnuFSExportZS"));
    ASSERT_NE(exportZS, nullptr);

    // Without "Subfolders" (the first start's profile ticks it) there is no stack folder to
    // export.
    main.WorkflowControl<QAbstractButton>("cbFSSubfolders")->setChecked(false);
    // This must start nothing. Had it run the program, its lines would also be in the file
    // compared at the end.
    exportZS->trigger();
    main.WorkflowControl<QAbstractButton>("cbFSSubfolders")->setChecked(true);
    exportZS->trigger();
    // The program runs as a separate process, so its output appears some time after the trigger
    // returns.
    ASSERT_TRUE(vtest::WaitFor([&arguments] { return QFile(arguments).size() > 0; }));
    QFile written(arguments);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Exactly two lines: the switch and the whole folder path, with its blanks and semicolon
    // intact.
    EXPECT_EQ(QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList({QStringLiteral("-noSplashScreen"), stack}));
    // The second half of the folder name, run by a shell in the current directory, would have
    // created this file.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("hacked"))));
}

} // namespace

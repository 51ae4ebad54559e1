/*
 * Opens the three diagnostic windows on a fixture host, feeds them and compares the lines they
 * show, their placement and what remains after closing. Statements go from the global monitor, on
 * whichever thread reports them, to the SQL window and arrive once the main thread serves events,
 * so those tests wait before they compare. The monitor and the performance counters are
 * process-wide, and the first test relies on nobody listening when it begins. Placement is read
 * back from the host's store after a window has closed.
 */
#include "foundation/diagnostics/TfrmPerformance.h"
#include "foundation/diagnostics/TfrmRepositoryDebug.h"
#include "foundation/diagnostics/TfrmSQLMonitor.h"
#include "foundation/diagnostics/brxTPerformance.h"
#include "foundation/diagnostics/brxTSQLMonitorFeed.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/widgets/TsButton.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/forms/ToolWindowHost.h"
#include "tests/support/WaitFor.h"
#include "tests/support/db/TestDatabase.h"

#include <QPlainTextEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Leaves FKind at its default; the texts are expected in the window bare, without the >>> of a
// note.
brxTDBMonitorEvent Statement(const QString &AText)
{
    brxTDBMonitorEvent event;
    event.FText = AText;
    return event;
}

class DiagnosticWindowsTest : public ::testing::Test
{
protected:
    int Stored(const char *AName) const { return FHost.StoredInteger(QLatin1String(AName)); }
    // Has to run after a close and before the checks that a window is gone: from then on the tests
    // expect its pointer and its global accessor to be null.
    static void FreeClosedWindows() { vtest::ToolWindowHost::FreeClosedWindows(); }

    vtest::ToolWindowHost FHost;
};

TEST_F(DiagnosticWindowsTest, TheSQLMonitorShowsStatementsOfEveryThreadNewestFirst)
{
    vtest::TestDatabase database(QStringLiteral("brxTranslation"));
    EXPECT_FALSE(brxTDBMonitor::Global().HasListeners()) << "nothing listens while the monitor is closed";
    TfrmSQLMonitor *monitor = ShowSQLMonitor(FHost.Host());
    ASSERT_EQ(frmSQLMonitor(), monitor);
    EXPECT_EQ(monitor->windowTitle(), QStringLiteral("SQL Monitor"));
    EXPECT_TRUE(brxTDBMonitor::Global().HasListeners());

    // Reported before the others, so it has to end at the bottom of the list.
    database.Connection().Scalar(QStringLiteral("SELECT COUNT(*) FROM LANGUAGES WHERE NAME = 'main'"));
    // Two workers with connections of their own, as the bake workers have; the main thread
    // serves no events until both have finished.
    std::vector<std::thread> workers;
    for (int w = 1; w <= 2; ++w) {
        workers.emplace_back([&database, w] {
            database.Connection().Scalar(
                QStringLiteral("SELECT COUNT(*) FROM NATIVES WHERE NATIVE = 'worker %1'").arg(w));
            // The connection belongs to the thread that opened it, so the worker gives it up
            // itself before it ends.
            database.Factory().CloseThisThread();
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    brxTDBMonitor::Global().Report(Statement(QStringLiteral("SELECT ID, NATIVE, TRANS FROM NATIVES")));
    brxTDBMonitor::Global().Report(Statement(QStringLiteral("Select ID, NATIVE, TRANS FROM NATIVES")));
    database.Connection().Scalar(QStringLiteral("SELECT COUNT(*) FROM LANGUAGES WHERE NAME = 'last'"));

    // Five entries of two lines, an empty line and the text: main, two workers, the mixed-case
    // Select and last. The upper-case SELECT on NATIVES is left out and adds nothing, so the total
    // is 10 and not 12.
    ASSERT_TRUE(vtest::WaitFor([&] { return monitor->Lines().size() == 10; }))
        << monitor->Lines().join(QLatin1Char('|')).toStdString();
    const QStringList lines = monitor->Lines();
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QStringLiteral("SELECT COUNT(*) FROM LANGUAGES WHERE NAME = 'last'"));
    EXPECT_EQ(lines[3], QStringLiteral("Select ID, NATIVE, TRANS FROM NATIVES")) << "another case is logged";
    EXPECT_FALSE(lines.contains(QStringLiteral("SELECT ID, NATIVE, TRANS FROM NATIVES")));
    EXPECT_EQ(lines[9], QStringLiteral("SELECT COUNT(*) FROM LANGUAGES WHERE NAME = 'main'"));
    for (int w = 1; w <= 2; ++w) {
        // The workers race, so which of them comes first is open. Indexes 5 and 7 are theirs,
        // below the Select at 3 and above main at 9.
        const qsizetype at = lines.indexOf(QStringLiteral("SELECT COUNT(*) FROM NATIVES WHERE NATIVE = 'worker %1'").arg(w));
        EXPECT_GT(at, 3);
        EXPECT_LT(at, 9);
        EXPECT_EQ(lines[at - 1], QString()) << "every entry below an empty line";
    }
}

TEST_F(DiagnosticWindowsTest, NotesOfTheProfilesStoreAppearAboveOlderEntries)
{
    vtest::TestDatabase database(QStringLiteral("brxTranslation")); // holds no profiles
    TfrmSQLMonitor *monitor = ShowSQLMonitor(FHost.Host());
    monitor->AddCustom(QStringLiteral("an older note"));
    brxTDBProfile profiles;
    profiles.SetConnection(database.Connection());
    profiles.SetName(QStringLiteral("Default"));
    // Nothing is stored for the key, so the passed default comes back, and the failed lookup
    // reports the note awaited below.
    EXPECT_EQ(profiles.GetKeyValStr(QStringLiteral("Body.Shutter"), QStringLiteral("1/125")),
              QStringLiteral("1/125"));
    // Index 1 holds the newest text, index 0 its empty line. value() gives an empty string while
    // the list is still too short, so the condition can be asked before the note arrives.
    ASSERT_TRUE(vtest::WaitFor([&] {
        return monitor->Lines().value(1).startsWith(QLatin1String(">>>")) &&
               monitor->Lines().value(1).contains(QLatin1String("Default.Body.Shutter"));
    })) << monitor->Lines().join(QLatin1Char('|')).toStdString();
    const QStringList lines = monitor->Lines();
    EXPECT_EQ(lines[0], QString());
    // Newest first puts the older note at the end; the >>> before it was added by AddCustom.
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{QString(), QStringLiteral(">>>an older note")}));
}

TEST_F(DiagnosticWindowsTest, ClosingTheSQLMonitorStopsListeningAndKeepsItsPlacement)
{
    QPointer<TfrmSQLMonitor> monitor = ShowSQLMonitor(FHost.Host());
    EXPECT_EQ(monitor->geometry(), QRect(140, 140, 800, 400)) << "the defaults";
    // Four distinct values, all different from the defaults, so a swapped or unsaved one shows up
    // in the stored numbers.
    monitor->setGeometry(200, 210, 640, 300);
    // No events are served between this report and the click, so the entry is still on its way
    // when the window closes. It must not turn up in the monitor opened next.
    brxTDBMonitor::Global().Report(Statement(QStringLiteral("left behind")));
    monitor->btnClose->click();
    FreeClosedWindows();
    EXPECT_TRUE(monitor.isNull());
    EXPECT_EQ(frmSQLMonitor(), nullptr);
    EXPECT_FALSE(brxTDBMonitor::Global().HasListeners());
    EXPECT_EQ(Stored("frmSQLMonitorLeft"), 200);
    EXPECT_EQ(Stored("frmSQLMonitorTop"), 210);
    EXPECT_EQ(Stored("frmSQLMonitorWidth"), 640);
    EXPECT_EQ(Stored("frmSQLMonitorHeight"), 300);

    monitor = ShowSQLMonitor(FHost.Host());
    EXPECT_EQ(monitor->geometry(), QRect(200, 210, 640, 300));
    EXPECT_TRUE(monitor->Lines().isEmpty()) << "a new monitor starts empty";
    monitor->AddCustom(QStringLiteral("note"));
    monitor->btnClear->click();
    EXPECT_TRUE(monitor->Lines().isEmpty());
    monitor->close();
}

TEST_F(DiagnosticWindowsTest, ThePerformanceWindowShowsTheDumpsLightOnDark)
{
    // The counters have to exist before the window opens, because the window makes itself their
    // output.
    brxTPerformance *counters = brxTPerformance::CreateGlobal();
    counters->SetEnabled(true);
    counters->Tick(QStringLiteral("Build"), QStringLiteral("Start"));
    counters->Tick(QStringLiteral("Build"), QStringLiteral("Write"));
    counters->Tick(QStringLiteral("Refresh"), QStringLiteral("Start"));

    QPointer<TfrmPerformance> window = ShowPerformance(FHost.Host());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Performance"));
    EXPECT_EQ(window->geometry(), QRect(20, 20, 400, 500));
    EXPECT_EQ(counters->Output(), window.data());
    window->btnDump->click();
    // Build gives its Write line and an empty line, Refresh one empty line, three in total.
    // Build's Start is not listed, as the time is measured from it.
    EXPECT_EQ(window->Lines(), (QStringList{QStringLiteral("Build: Write=1 hits, 0ms"), QString(), QString()}))
        << "Refresh was ticked once: its dump is its empty line";

    const QImage shot = vtest::GrabWidget(window->memLog->viewport());
    // Three pixels in from the lower right corner lies beyond the short text, so this pixel shows
    // the background.
    EXPECT_TRUE(vtest::PixelIs(shot, QPoint(shot.width() - 3, shot.height() - 3), QColor(0x1A, 0x1A, 0x1A)));
    EXPECT_GT(vtest::CountPixels(shot, shot.rect(), QColor(0xC4, 0xC4, 0xC4), 40), 0) << "light grey text";

    window->close();
    FreeClosedWindows();
    EXPECT_EQ(counters->Output(), nullptr) << "a closed window takes no dumps";
    EXPECT_EQ(Stored("frmPerformanceWidth"), 400);
    // Destroyed last, because Output() is read from them above to show that the closed window has
    // detached itself.
    brxTPerformance::DestroyGlobal();
}

TEST_F(DiagnosticWindowsTest, TheRepositoryWindowListsTheWorkersStepsOldestFirst)
{
    TfrmRepositoryDebug *window = ShowRepositoryDebug(FHost.Host());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Repository Debugging"));
    EXPECT_EQ(ShowRepositoryDebug(FHost.Host()), window) << "one window";
    window->Add(QStringLiteral("ThumbnailProcessItemWorker [12]. Decode"));
    window->Add(QStringLiteral("ThumbnailProcessItemWorker [12]. Store"));
    // Unlike the SQL window this one appends, and it puts no empty lines between the entries.
    EXPECT_EQ(window->Lines(), (QStringList{QStringLiteral("ThumbnailProcessItemWorker [12]. Decode"),
                                            QStringLiteral("ThumbnailProcessItemWorker [12]. Store")}));
    window->close();
    FreeClosedWindows();
    EXPECT_EQ(frmRepositoryDebug(), nullptr);
    // The window was not moved, so its default left edge is what gets stored.
    EXPECT_EQ(Stored("frmRepositoryDebugLeft"), 20);
}

} // namespace

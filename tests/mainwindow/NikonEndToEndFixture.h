#pragma once

#include "camera/core/brxTBody.h"
#include "tests/mainwindow/CommandRecorder.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class QAbstractButton;

namespace vtest {

// The staged Nikon edition as main() starts it, on the simulated camera modules of every
// body folder, with what the controller queues and completes and the live-view frames it
// shows noted. Captures are filed into a folder of the test's own.
class NikonEndToEnd : public MainWindowFixture
{
protected:
    void SetUp() override;
    // The simulated module's set-up for the test (sim.ini); empty for a healthy camera.
    virtual QByteArray SimIni() const { return {}; }

    // Picks the body in the camera list, clicks Connect and waits until the connect batch
    // has ended and the camera is free.
    void Connect(brxTBody ABody);
    // Clicks Disconnect and waits for the camera thread's end.
    void Disconnect();
    // Waits until every command queued so far has run (a marker completes after them).
    void Settle();
    // Waits until ACount more frames have reached the live-view frame.
    ::testing::AssertionResult WaitFrames(int ACount);
    // Clicks Live View once it can be clicked and waits for AFrames frames.
    ::testing::AssertionResult OpenLiveView(int AFrames = 1);
    // Picks AText in the named camera-panel list as a user does; false when it has no such entry.
    bool Pick(const char *AControl, const QString &AText);
    // Picks AText and waits until the camera's answers (which may come after an earlier
    // query's) show it chosen.
    ::testing::AssertionResult Choose(const char *AControl, const QString &AText);
    // Waits until the last queued AWord carries the readable text AReadable.
    ::testing::AssertionResult QueuedAs(const char *AWord, const QString &AReadable);
    // Clicks a button of the live-view frame's bar once the state rules allow it.
    bool ClickBar(const char *AButton);
    // Clicks a control of the workflow tabs once the state rules allow it.
    bool ClickWorkflow(const char *AName);
    // One tag of a filed capture as exiftool reads it; empty when it has none.
    QString ExifTool(const QString &ATag, const QString &AFile) const;
    // Shoots without autofocus and waits until AFiles more captures (not sidecars) have
    // been filed and the camera is free again.
    ::testing::AssertionResult Shoot(int AFiles = 1);
    // Waits until ACount captures in all have been filed and the camera is free.
    ::testing::AssertionResult WaitFiled(qsizetype ACount);

    int Added(const char *AWord) const { return int(FAdded.count(QLatin1String(AWord))); }
    int Completed(const char *AWord) const { return int(FCompleted.count(QLatin1String(AWord))); }
    // The readable parameter of the last queued AWord; empty when none was queued.
    QString LastReadable(const char *AWord) const;
    // The captures filed so far (the files of APatterns), in name order, sub-folders
    // included as relative paths.
    static const QStringList Captures;
    QStringList Filed(const QStringList &APatterns = Captures) const;

    // Notes the commands of the program's camera controller (again after a restart).
    void Listen();

    CommandRecord FCommands;
    QStringList &FAdded = FCommands.FAdded;
    QStringList &FAddedReadable = FCommands.FAddedReadable;
    QStringList &FCompleted = FCommands.FCompleted;
    QStringList &FFailed = FCommands.FFailed;
    int FFrames = 0;
    QByteArray FLastFrame; // the JPEG bytes of the last frame shown
    int FDistinctFrames = 0;  // frames whose picture differed from the one before
    TempFolder FCaptures;
};

} // namespace vtest

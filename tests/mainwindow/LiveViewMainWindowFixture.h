#pragma once

#include "tests/mainwindow/CommandRecorder.h"
#include "tests/mainwindow/MainWindowFixture.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace vtest {

// The Canon edition started on the staged simulated 5D Mark IV, with every command the
// controller queues and completes noted, for live view through the main window.
class LiveViewMainWindow : public MainWindowFixture
{
protected:
    void SetUp() override;

    // Picks the body, clicks Connect and waits for the connected state.
    void Connect();
    // Waits until ACount more frames have reached the live-view frame.
    ::testing::AssertionResult WaitFrames(int ACount);

    int Added(const char *AWord) const { return int(FAdded.count(QLatin1String(AWord))); }
    int Completed(const char *AWord) const { return int(FCompleted.count(QLatin1String(AWord))); }
    // Position of the first queued AWord; -1 when none.
    int AddedAt(const char *AWord) const { return int(FAdded.indexOf(QLatin1String(AWord))); }

    // Waits until the last queued AWord carries the readable text AReadable.
    ::testing::AssertionResult QueuedAs(const char *AWord, const QString &AReadable);
    // Starts the program again with the GPU display (a setting read at start).
    void RestartWithGPUDisplay();
    // Runs the start-up timer and notes the controller's commands and frames.
    void Listen();

    // The camera's sim.ini for SetUp: a new frame on every request unless changed first.
    QByteArray FSimIni = "[Camera]\nBody=5D Mark IV\nFrameRate=0\n";
    CommandRecord FCommands;
    QStringList &FAdded = FCommands.FAdded;
    QStringList &FAddedReadable = FCommands.FAddedReadable;
    QStringList &FCompleted = FCommands.FCompleted;
    int FFrames = 0;
    QByteArray FLastFrame; // the JPEG bytes of the last frame shown
};

// Whether the painted pixel AView of AShot lies within 2 of the picture's colours around
// APicture (AReach pixels each way: a scaled picture is sampled between its pixels).
::testing::AssertionResult PictureNear(const QImage &AShot, QPoint AView, const QImage &APicture, QPoint AAt,
                                       int AReach);

} // namespace vtest

#pragma once

#include "camera/core/brxTCamThread.h"
#include "mainwindow/program/brxTSingleInstance.h"

#include <QString>

#include <memory>
#include <optional>

class TfrmMain;
class TfrmPreferences;
class brxTDialogService;
class brxTLocalZoneWatch;
class brxTSignalNotifier;

// What a start may differ in. The program itself passes nothing: it runs from its own
// folder and reads the keyboard; tests start a copy of a program folder their own way.
struct brxTProgramOptions
{
    QString FProgramFolder;         // with the executable's files; empty: the executable's folder
    std::optional<bool> FShiftHeld; // empty: whether Shift is down now
    QString FLockFolder;            // empty: the user's runtime folder
    brxTCamThread::DriverFactory FDriverFactory; // empty: the edition's own camera driver
    std::shared_ptr<const brxTCamClock> FClock;  // "now" of the camera panel; empty: the system's
};

// The program block: one copy per user (a second start says so and ends, unless Shift is
// held, which also starts the developer mode), the application's title, the main window
// and the tool windows created with it, and the message loop.
class brxTProgram
{
public:
    explicit brxTProgram(brxTProgramOptions AOptions = {});
    ~brxTProgram();
    brxTProgram(const brxTProgram &) = delete;
    brxTProgram &operator=(const brxTProgram &) = delete;

    // Everything before the message loop, the main window shown. False when the program
    // must end at once (another copy runs); nothing is created then.
    bool Start();
    // Start, then the message loop; the exit code. While it runs, SIGTERM, SIGINT and
    // SIGHUP close the main window as File > Exit does, with nobody asked anything.
    int Run();

    bool ShiftHeldAtStart() const { return FShiftHeld; }
    // Null until Start has created it and once the main window has closed.
    TfrmMain *MainForm() const;
    TfrmPreferences *Preferences() const;

    // Whether Shift is down while the program starts.
    static bool ShiftIsDown();

private:
    // The close a termination signal asks for: every question from now on is answered
    // without a user, an open modal window is closed, and the main window closes.
    void CloseOnSignal();

    // The main window and the tool windows created with it; the main window shown.
    void CreateWindows();

    brxTProgramOptions FOptions;
    brxTSingleInstance FInstance;
    bool FShiftHeld = false;
    std::unique_ptr<brxTLocalZoneWatch> FZoneWatch;
    std::unique_ptr<TfrmMain> FMain;
    std::unique_ptr<brxTSignalNotifier> FSignals;
    // The service that answered before a signal asked to close; kept until the end, as a
    // window it shows may still be open.
    std::unique_ptr<brxTDialogService> FAttendedDialogs;
};

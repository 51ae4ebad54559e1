/*
 * Gives each test a real brxTCamController wired to a fake clock, a recording driver and
 * collectors for its signals. Commands run on the camera thread and their reports return through
 * the main thread's event loop, so a test has to wait, which spins that loop, before it reads
 * started or completed commands from FReports. The usual order is Connect(), then calls on the
 * controller, then a wait for the last command's completion.
 */
#pragma once

#include "camera/controller/brxTCamController.h"
#include "tests/camera/controller/brxTRecordingCamDriver.h"
#include "tests/camera/controller/brxTSignalRecorder.h"
#include "tests/camera/fakes/brxTFakeCamClock.h"
#include "tests/camera/fakes/brxTFakeCamScript.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// GoogleTest finds this overload by argument-dependent lookup, so a failed comparison prints the
// text instead of the QString's raw bytes.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

// One command report as the controller's OnCommandUpdate saw it.
struct brxTSeenReport
{
    QString Word;
    brxTCommandStatus Status;
    bool Success;
    bool ResValBool;
    QString Str;
    qint32 Int;
    QString Readable;
    QPoint Point;
    double Double;
    bool Bool;
    qint32 ScriptID;
    double Date;
};

// A controller on real camera threads whose drivers are recording fakes, on a fake clock.
class brxTCamControllerFixture : public ::testing::Test
{
protected:
    brxTCamControllerFixture()
    {
        FController->setObjectName(QStringLiteral("CamController"));
        FController->SetClock(FClock);
        FController->SetDriverFactory(brxTRecordingCamDriver::Factory(FScript, FProbe));
        QObject::connect(FController.get(), &brxTCamController::OnStateChangeEvent,
                         [this](brxTCamController *, qint32 ARemove, qint32 AAdd) {
                             FStates.emplace_back(ARemove, AAdd);
                         });
        QObject::connect(FController.get(), &brxTCamController::OnCommandUpdate,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             // The values are copied out of the command, so each row keeps the
                             // status and success of its own moment: added, started or complete.
                             FReports.push_back(brxTSeenReport{
                                 ACmd->FCommand, ACmd->FCommandStatus, ACmd->FSuccess, ACmd->FResValBool,
                                 ACmd->FParamValStr, ACmd->FParamValInt, ACmd->FParamValReadable,
                                 ACmd->FParamValPoint, ACmd->FParamValDouble, ACmd->FParamValBool,
                                 ACmd->FScriptID, ACmd->FDate});
                         });
    }

    ~brxTCamControllerFixture() override
    {
        // FStates and FReports are declared after FController and would be destroyed before it.
        // Ending the controller here keeps them alive for a signal raised during shutdown. The
        // recorder goes first because it was built on the controller.
        FRecorder.reset();
        FController.reset();
    }

    // Spins the main thread's event loop, which serves the thread's reports.
    static bool WaitFor(const std::function<bool()> &ACondition, int ALimitMs = 5000)
    {
        return vtest::WaitFor(ACondition, ALimitMs);
    }

    int Count(const QString &AWord, brxTCommandStatus AStatus) const
    {
        return static_cast<int>(std::count_if(FReports.begin(), FReports.end(), [&](const brxTSeenReport &r) {
            return r.Word == AWord && r.Status == AStatus;
        }));
    }
    // The result points into FReports, so it holds only until another report is pushed or the list
    // is cleared. Null means no match.
    const brxTSeenReport *FirstReport(const QString &AWord, brxTCommandStatus AStatus) const
    {
        for (const brxTSeenReport &r : FReports)
            if (r.Word == AWord && r.Status == AStatus)
                return &r;
        return nullptr;
    }

    // Init for the body and wait for CONNECT to complete.
    void Connect(brxTBody ABody = brxNikonD850)
    {
        ASSERT_TRUE(FController->Init(ConvertBodyToString(ABody)));
        // Wants exactly one completion, so FReports must be cleared before a second connection. A
        // connect that fails completes too and gets past this line.
        ASSERT_TRUE(WaitFor([&] { return Count(QStringLiteral("CONNECT"), brxComplete) == 1; }));
    }

    // Wait until the controller has seen a command complete.
    bool WaitForComplete(const QString &AWord, int ATimes = 1)
    {
        return WaitFor([&] { return Count(AWord, brxComplete) >= ATimes; });
    }

    std::shared_ptr<brxTFakeCamClock> FClock = std::make_shared<brxTFakeCamClock>();
    std::shared_ptr<brxTFakeCamScript> FScript = std::make_shared<brxTFakeCamScript>();
    std::shared_ptr<brxTDriverProbe> FProbe = std::make_shared<brxTDriverProbe>();
    std::unique_ptr<brxTCamController> FController = std::make_unique<brxTCamController>();
    std::unique_ptr<brxTSignalRecorder> FRecorder = std::make_unique<brxTSignalRecorder>(FController.get());
    std::vector<std::pair<qint32, qint32>> FStates;
    std::vector<brxTSeenReport> FReports;
};

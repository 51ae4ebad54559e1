#pragma once

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTBody.h"
#include "camera/debuglog/TfrmDebugLogViewer.h"
#include "tests/camera/fakes/brxTFakeCamClock.h"
#include "tests/camera/fakes/brxTFakeCamDriver.h"
#include "tests/camera/fakes/brxTFakeCamScript.h"
#include "tests/support/WaitFor.h"
#include "tests/support/forms/ToolWindowHost.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A real camera controller on camera threads whose drivers are script fakes, on a fake
// clock, and the command stack opened for it from a main window.
class CommandStackFixture : public ::testing::Test
{
protected:
    CommandStackFixture()
    {
        FController->SetClock(FClock);
        FController->SetDriverFactory(brxTFakeCamDriver::Factory(FScript));
        QObject::connect(FController.get(), &brxTCamController::OnCommandUpdate,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             if (ACmd->FCommandStatus == brxComplete)
                                 FCompleted << ACmd->FCommand;
                         });
    }
    ~CommandStackFixture() override
    {
        if (TfrmDebugLogViewer *viewer = frmDebugLogViewer())
            delete viewer;
        FController.reset();
    }

    TfrmDebugLogViewer *Open() { return ShowDebugLogViewer(FHost.Host(), FController.get()); }

    static bool WaitFor(const std::function<bool()> &ACondition) { return vtest::WaitFor(ACondition, 10000); }

    bool WaitForComplete(const char *AWord, int ATimes = 1)
    {
        return WaitFor([&] { return FCompleted.count(QLatin1String(AWord)) >= ATimes; });
    }

    // The row of the first command with that word, -1 when there is none.
    static int Row(const TfrmDebugLogViewer &AViewer, const char *AWord)
    {
        for (int row = 0; row < AViewer.Rows().Count(); ++row)
            if (AViewer.Rows().At(row).FCommandDesc == QLatin1String(AWord))
                return row;
        return -1;
    }

    // Connects, then runs a batch with a comment and a shot that fails, an event, and a
    // pause that stays started until the clock moves on. Rows: CONNECT, BATCH_BEGIN,
    // COMMENT, SHOOTNOAF, BATCH_END, ISO_CHANGE, PAUSE.
    void RunSession(TfrmDebugLogViewer &AViewer)
    {
        FScript->SetResult(QStringLiteral("SHOOTNOAF"), 5);
        ASSERT_TRUE(FController->Init(ConvertBodyToString(brxNikonD850)));
        ASSERT_TRUE(WaitForComplete("CONNECT"));
        FController->BatchBegin(5);
        FController->Comment(0, QStringLiteral("before the shot"), false);
        FController->ShootNoAF(0, 0, -1);
        FController->BatchEnd(5);
        ASSERT_TRUE(WaitForComplete("BATCH_END"));
        FController->CamThreadEvent(QStringLiteral("ISO_CHANGE"), nullptr);
        FController->Pause(0, 60000, -1);
        ASSERT_TRUE(WaitFor([&] {
            const int pause = Row(AViewer, "PAUSE");
            return pause >= 0 && AViewer.Rows().At(pause).FCommandStatus == brxStarted;
        }));
    }

    vtest::ToolWindowHost FHost;
    std::shared_ptr<brxTFakeCamClock> FClock = std::make_shared<brxTFakeCamClock>();
    std::shared_ptr<brxTFakeCamScript> FScript = std::make_shared<brxTFakeCamScript>();
    std::unique_ptr<brxTCamController> FController = std::make_unique<brxTCamController>();
    QStringList FCompleted;
};

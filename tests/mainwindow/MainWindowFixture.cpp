#include "tests/mainwindow/MainWindowFixture.h"

#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "tests/support/WaitFor.h"

#include <QTimer>

void MainWindowFixture::StartProgram(vtest::StagedProgram::TOptions AStage, bool AShiftHeld)
{
    FStage = std::make_unique<vtest::StagedProgram>(AStage);
    ASSERT_TRUE(FStage->Staged()) << FStage->Error().toStdString();
    FStage->ForgetSettings();
    brxTProgramOptions options = FStage->Options(AShiftHeld);
    if (FAdjustOptions)
        FAdjustOptions(options);
    FProgram = std::make_unique<brxTProgram>(std::move(options));
    ASSERT_TRUE(FProgram->Start());
    ASSERT_NE(FProgram->MainForm(), nullptr);
}

void MainWindowFixture::RestartProgram()
{
    FProgram.reset();
    FProgram = std::make_unique<brxTProgram>(FStage->Options());
    ASSERT_TRUE(FProgram->Start());
}

bool MainWindowFixture::CloseTwoPass()
{
    TfrmMain &main = Main();
    if (main.close())
        return true; // nothing held it back
    // The window waits for the thumbnail pipeline; its timer asks again every 4 s, which
    // the test does itself once the pipeline has ended.
    const bool ended = vtest::WaitFor([&main] {
        const brxTThumbnailProcessor *processor = main.brxThumbRepository->ThumbnailProcessor();
        return !processor || !processor->HasDispatcher();
    });
    if (!ended)
        return false;
    // On a slow run the window's own timer may have asked again and closed it meanwhile.
    if (!main.isVisible())
        return true;
    if (!main.tmrShutDown->isActive())
        return false;
    main.tmrShutDownTimer();
    return !main.isVisible();
}

QStringList MainWindowFixture::Messages() const
{
    QStringList messages;
    for (const auto &asked : FDialogs->Asked()) {
        if (asked.FKind == vtest::AnsweringDialogService::TKind::Message)
            messages << std::get<brxTMessageRequest>(asked.FRequest).FLines.join(QLatin1Char('|'));
    }
    return messages;
}

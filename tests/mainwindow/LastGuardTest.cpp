// The program's last guard against exceptions, on the application object the program runs:
// one that leaves a slot is reported, once, and the event loop goes on.
#include "mainwindow/program/brxTApplication.h"
#include "mainwindow/program/brxTLastGuard.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WaitFor.h"
#include "tests/support/dialogs/AnsweringDialogService.h"
#include "tests/support/dialogs/DialogServiceScope.h"

#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>

#include <stdexcept>

namespace {

// Exercises the guard from both sides: exceptions that leave a clicked slot, and work handed
// straight to brxTLastGuard::Run. The tests install an answering dialog service and a log capture
// before anything throws, then hold the log against the messages: two failures give two log lines
// but one message. MessageLines checks a request's kind before std::get, which throws on another
// alternative, and joins the lines with a bar so that one string can be compared.
QStringList MessageLines(const vtest::AnsweringDialogService &ADialogs)
{
    QStringList lines;
    for (const auto &asked : ADialogs.Asked())
        if (asked.FKind == vtest::AnsweringDialogService::TKind::Message)
            lines << std::get<brxTMessageRequest>(asked.FRequest).FLines.join(QLatin1Char('|'));
    return lines;
}

TEST(LastGuard, AnExceptionLeavingASlotIsReportedOnceAndTheLoopGoesOn)
{
    vtest::DialogServiceScope<vtest::AnsweringDialogService> dialogs;
    const vtest::LogCapture log;
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked,
                     [] { throw std::runtime_error("a value no control can take"); });
    // Clicked twice from the event loop, as a user's clicks arrive.
    QTimer::singleShot(0, &button, [&button] { button.click(); });
    QTimer::singleShot(0, &button, [&button] { button.click(); });
    int after = 0;
    // Reaches 1 only if the loop still turns after the throws.
    QTimer::singleShot(1, &button, [&after] { ++after; });
    // The message may come later than the counter, so both are awaited.
    ASSERT_TRUE(vtest::WaitFor([&] { return after == 1 && !MessageLines(*dialogs).isEmpty(); }));

    EXPECT_EQ(log.Containing(QStringLiteral("a value no control can take")).size(), 2);
    const QStringList messages = MessageLines(*dialogs);
    ASSERT_EQ(messages.size(), 1) << "one message at a time";
    EXPECT_TRUE(messages.first().startsWith(
        QStringLiteral("Error|An unexpected error was stopped:|a value no control can take|")))
        << messages.first().toStdString();
}

TEST(LastGuard, RunGivesTheTextOfWhatStoppedTheWork)
{
    vtest::DialogServiceScope<vtest::AnsweringDialogService> dialogs;
    const vtest::LogCapture log;
    EXPECT_EQ(brxTLastGuard::Run("the start-up", [] { throw std::domain_error("no integer counterpart"); }),
              std::optional<QString>(QStringLiteral("no integer counterpart")));
    EXPECT_EQ(log.Containing(QStringLiteral("the start-up: no integer counterpart")).size(), 1);
    int ran = 0;
    EXPECT_EQ(brxTLastGuard::Run("the start-up", [&ran] { ++ran; }), std::nullopt);
    EXPECT_EQ(ran, 1);
    // Awaited while the answering service is still installed, so the message does not come up
    // after this scope has ended.
    ASSERT_TRUE(vtest::WaitFor([&] { return !MessageLines(*dialogs).isEmpty(); }));
}

} // namespace

int main(int argc, char **argv)
{
    // Goes before the application object, which reads its environment as it is constructed.
    vtest::PrepareProcessEnvironment();
    brxTApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

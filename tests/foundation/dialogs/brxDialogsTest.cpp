/*
 * Calls the free dialog routines against a scripted service and checks both directions: how their
 * arguments become a recorded request, and how the service's answer becomes a return value and,
 * where there is one, a changed variable. Answers form a queue that the calls use up in order, so
 * a test lines them up before it calls. Afterwards it reads the requests back from the service's
 * record. The joining of lines is tested alone, without a service.
 */
#include "foundation/dialogs/brxDialogs.h"
#include "tests/support/dialogs/AnsweringDialogService.h"
#include "tests/support/dialogs/DialogServiceScope.h"

#include <gtest/gtest.h>

namespace {

using vtest::AnsweringDialogService;
using TKind = AnsweringDialogService::TKind;

// The first entry is dropped as the caption and the rest are joined with two line breaks. An empty
// line still counts as an entry: "one", "", "three" gives two separators with nothing between
// them, so four line breaks in a row. An empty list and a lone caption both give an empty text.
TEST(DlgJoinLinesTest, JoinsTheLinesAfterTheCaptionWithABlankLine)
{
    const struct
    {
        QStringList FLines;
        QString FJoined;
    } cases[] = {
        {{}, QString()},
        {{QStringLiteral("Caption")}, QString()},
        {{QStringLiteral("Caption"), QStringLiteral("one")}, QStringLiteral("one")},
        {{QStringLiteral("Caption"), QStringLiteral("one"), QString(), QStringLiteral("three")},
         QStringLiteral("one\r\n\r\n\r\n\r\nthree")},
        {{QStringLiteral("Caption"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         QStringLiteral("a\r\n\r\nb\r\n\r\nc")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DlgJoinLines(c.FLines), c.FJoined) << c.FLines.join(QLatin1Char('|')).toStdString();
}

class DialogRoutinesTest : public ::testing::Test
{
protected:
    const AnsweringDialogService::TAsked &Last() const { return FService->Asked().back(); }
    // std::get throws when the last request holds another type, so asking for a type also checks
    // which kind of request was sent. A routine must have been called before, as back() needs a
    // non-empty record.
    template <class TRequest> const TRequest &LastRequest() const
    {
        return std::get<TRequest>(Last().FRequest);
    }

    const QStringList FLines{QStringLiteral("Caption"), QStringLiteral("First line"),
                             QStringLiteral("Second")};
    // The framework builds a new fixture for each test, so answers and requests don't carry over
    // to the next one.
    vtest::DialogServiceScope<AnsweringDialogService> FService;
};

TEST_F(DialogRoutinesTest, MessagesTakeTheLinesAndEitherFormOfTheCallersRectangle)
{
    DlgShowMessage(FLines);
    DlgShowMessage(FLines, 10, 20, 300, 400);
    ASSERT_EQ(FService->Asked().size(), 2u);
    const auto &plain = std::get<brxTMessageRequest>(FService->Asked().at(0).FRequest);
    EXPECT_EQ(plain.FLines, FLines);
    EXPECT_TRUE(plain.FCallerRect.isNull());
    EXPECT_EQ(plain.Caption(), QStringLiteral("Caption"));
    EXPECT_EQ(plain.Lines(), FLines.mid(1));
    EXPECT_EQ(LastRequest<brxTMessageRequest>().FCallerRect, QRect(10, 20, 300, 400));
}

TEST_F(DialogRoutinesTest, ConfirmIsTrueOnlyForYes)
{
    FService->AnswerConfirm(true);
    FService->AnswerConfirm(false);
    EXPECT_TRUE(DlgConfirm(FLines, QRect(1, 2, 3, 4)));
    EXPECT_FALSE(DlgConfirm(FLines));
    EXPECT_EQ(Last().FKind, TKind::Confirm);
    EXPECT_EQ(std::get<brxTConfirmRequest>(FService->Asked().at(0).FRequest).FCallerRect, QRect(1, 2, 3, 4));
}

TEST_F(DialogRoutinesTest, TheNoticeHandsBackItsBoxWhicheverButtonClosedIt)
{
    const struct
    {
        bool FContinue;
        bool FDoNotShow;
    } answers[] = {{false, true}, {true, false}, {true, true}, {false, false}};
    for (const auto &answer : answers) {
        FService->AnswerNotice(answer.FContinue, answer.FDoNotShow);
        // Starts as the opposite of the scripted answer, so a routine that left the variable alone
        // would fail in every row, including those that return false.
        bool doNotShow = !answer.FDoNotShow;
        EXPECT_EQ(DlgShowNotice(FLines, QRect(5, 6, 7, 8), doNotShow), answer.FContinue);
        EXPECT_EQ(doNotShow, answer.FDoNotShow);
    }
    // Callers that name the notice instead of giving their rectangle.
    FService->AnswerNotice(true, true);
    bool doNotShow = false;
    EXPECT_TRUE(DlgShowNotice(FLines, QStringLiteral("DSUSB"), doNotShow));
    EXPECT_TRUE(doNotShow);
    EXPECT_EQ(LastRequest<brxTNoticeRequest>().FNoticeName, QStringLiteral("DSUSB"));
    EXPECT_TRUE(LastRequest<brxTNoticeRequest>().FCallerRect.isNull());
}

TEST_F(DialogRoutinesTest, TextInputFillsTheVariableOnlyOnOk)
{
    QString text = QStringLiteral("Job");
    FService->AnswerString(QStringLiteral("Job 2"));
    EXPECT_TRUE(DlgInputString(FLines, QRect(1, 2, 300, 200), 32, text, true));
    EXPECT_EQ(text, QStringLiteral("Job 2"));
    const auto &request = LastRequest<brxTInputStringRequest>();
    // The request keeps the text from before the call, although the variable already holds "Job 2"
    // by now.
    EXPECT_EQ(request.FText, QStringLiteral("Job"));
    EXPECT_EQ(request.FMaxLength, 32);
    EXPECT_TRUE(request.FFileNameRestrictions);

    // The callers' other argument order: left, top, restriction, text, length, height, width.
    FService->AnswerString(std::nullopt);
    // An empty answer makes the result false and leaves the text at "Job 2". Height comes before
    // width here, so 300, 400 must arrive as a rectangle 400 wide and 300 high.
    EXPECT_FALSE(DlgInputString(FLines, 10, 20, false, text, 64, 300, 400));
    EXPECT_EQ(text, QStringLiteral("Job 2"));
    const auto &other = LastRequest<brxTInputStringRequest>();
    EXPECT_EQ(other.FCallerRect, QRect(10, 20, 400, 300));
    EXPECT_EQ(other.FMaxLength, 64);
    EXPECT_FALSE(other.FFileNameRestrictions);
    EXPECT_EQ(other.FText, QStringLiteral("Job 2"));
}

TEST_F(DialogRoutinesTest, NumberInputsFillTheVariableOnlyOnOk)
{
    int counter = 7;
    FService->AnswerInteger(12);
    EXPECT_TRUE(DlgInputInteger(FLines, QRect(), 1, 30, counter));
    EXPECT_EQ(counter, 12);
    const auto &integer = LastRequest<brxTInputIntegerRequest>();
    EXPECT_EQ(integer.FMinVal, 1);
    EXPECT_EQ(integer.FMaxVal, 30);
    EXPECT_EQ(integer.FValue, 7);
    FService->AnswerInteger(std::nullopt);
    EXPECT_FALSE(DlgInputInteger(FLines, QRect(), 1, 30, counter));
    EXPECT_EQ(counter, 12);

    double seconds = 2.5;
    FService->AnswerFloat(30.25);
    EXPECT_TRUE(DlgInputFloat(FLines, QRect(), 2, 3590, seconds));
    // 30.25 and 2.5 are exact in binary, so no tolerance is needed.
    EXPECT_EQ(seconds, 30.25);
    EXPECT_EQ(LastRequest<brxTInputFloatRequest>().FValue, 2.5);
    EXPECT_EQ(LastRequest<brxTInputFloatRequest>().FMaxVal, 3590);
    FService->AnswerFloat(std::nullopt);
    EXPECT_FALSE(DlgInputFloat(FLines, QRect(), 2, 3590, seconds));
    EXPECT_EQ(seconds, 30.25);
}

TEST_F(DialogRoutinesTest, FileDialogsAskTheirKindAndHandBackThePath)
{
    // One queue serves all three file dialogs, so this order must match the calls below: open gets
    // the first path, save gets the empty answer and returns nullopt, folder selection gets the
    // last path.
    FService->AnswerFile(QStringLiteral("/data/lang.vzt"));
    FService->AnswerFile(std::nullopt);
    FService->AnswerFile(QStringLiteral("/data/images"));
    EXPECT_EQ(
        DlgOpenFile(QStringLiteral("Import"), QStringLiteral("/data"), QStringLiteral("Languages (*.vzt)")),
        QStringLiteral("/data/lang.vzt"));
    EXPECT_EQ(DlgSaveFile(QStringLiteral("Export"), QStringLiteral("/data/a.pdf"), QString(),
                          QStringLiteral("pdf")),
              std::nullopt);
    EXPECT_EQ(DlgSelectFolder(QStringLiteral("Select Folder"), QStringLiteral("/data")),
              QStringLiteral("/data/images"));
    ASSERT_EQ(FService->Asked().size(), 3u);
    EXPECT_EQ(FService->Asked().at(0).FKind, TKind::OpenFile);
    EXPECT_EQ(FService->Asked().at(1).FKind, TKind::SaveFile);
    EXPECT_EQ(std::get<brxTFileRequest>(FService->Asked().at(1).FRequest).FDefaultExt, QStringLiteral("pdf"));
    EXPECT_EQ(Last().FKind, TKind::SelectFolder);
    EXPECT_EQ(LastRequest<brxTFileRequest>().FCaption, QStringLiteral("Select Folder"));
}

} // namespace

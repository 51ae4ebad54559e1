// The trigger log memo keeps the most recent lines, wherever they were put.
#include "workflows/triggers/brxTTriggerLog.h"

#include <gtest/gtest.h>

namespace {

QString Line(int ANumber)
{
    return QStringLiteral("line %1").arg(ANumber);
}

TEST(TriggerLog, KeepsTheMostRecentLinesAtTheTopAtTheBottomAndMixed)
{
    constexpr int Max = brxTTriggerLog::MaxLines;
    const struct
    {
        const char *FWhat;
        bool (*FAtTop)(int); // where line i goes
    } cases[] = {
        {"newest at the top", [](int) { return true; }},
        {"newest at the bottom", [](int) { return false; }},
        {"every third at the bottom", [](int AI) { return AI % 3 != 0; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FWhat);
        brxTTriggerLog log;
        const int count = Max + 250;
        for (int i = 0; i < count; ++i)
            c.FAtTop(i) ? log.InsertTop(Line(i)) : log.Append(Line(i));
        // The same lines written again into an unbounded memo, keeping only the last Max.
        QStringList top, bottom;
        for (int i = count - Max; i < count; ++i)
            c.FAtTop(i) ? top.prepend(Line(i)) : bottom.append(Line(i));
        EXPECT_EQ(log.Lines(), top + bottom);
    }
}

TEST(TriggerLog, AClearedLogStartsAfresh)
{
    brxTTriggerLog log;
    for (int i = 0; i < 10; ++i)
        log.Append(Line(i));
    log.clear();
    log.InsertTop(QStringLiteral("new"));
    log.Append(QStringLiteral("newer"));
    EXPECT_EQ(log.Lines(), (QStringList{"new", "newer"}));
}

} // namespace

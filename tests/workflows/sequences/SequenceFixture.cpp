/*
 * Lets a test check just the reports its own steps cause. Mark queues a numbered comment, waits
 * until it is reported as added and keeps that position and the time. Queued and
 * AllScriptIdsMinusOne then read only the added reports behind it, so Mark has to come first.
 */
#include "tests/workflows/sequences/SequenceFixture.h"

#include <cmath>

void SequenceFixture::ConnectBody(brxTBody ABody)
{
    Connect(ABody);
    Mark();
}

void SequenceFixture::Mark()
{
    const QString mark = QStringLiteral("mark %1").arg(++FMarks);
    FController->Comment(0, mark, false);
    // Returns the index just after the mark's report, so 0 is free to mean not found yet.
    const auto find = [&]() -> size_t {
        for (size_t i = FReports.size(); i-- > 0;)
            if (FReports[i].Status == brxAdded && FReports[i].Word == QLatin1String("COMMENT") &&
                FReports[i].Str == mark)
                return i + 1;
        return 0;
    };
    EXPECT_TRUE(WaitFor([&] { return find() > 0; }));
    FMark = find();
    FBase = FClock->Now();
}

QStringList SequenceFixture::Queued(int ACount)
{
    const auto added = [this] {
        return std::count_if(FReports.begin() + qsizetype(FMark), FReports.end(),
                             [](const brxTSeenReport &r) { return r.Status == brxAdded; });
    };
    // After a timeout the lines seen so far are returned.
    WaitFor([&] { return added() >= ACount; });
    QStringList lines;
    for (size_t i = FMark; i < FReports.size(); ++i) {
        const brxTSeenReport &r = FReports[i];
        if (r.Status != brxAdded)
            continue;
        QString line = r.Word;
        if (!r.Str.isEmpty())
            line += QStringLiteral(" '%1'").arg(r.Str);
        if (!r.Readable.isEmpty())
            line += QStringLiteral(" (%1)").arg(r.Readable);
        // Dates count in days: 0.00001 past FBase gives @864, in milliseconds.
        if (r.Date != 0)
            line += QStringLiteral(" @%1").arg(std::llround((r.Date - FBase) * 86400000.0));
        lines << line;
    }
    return lines;
}

bool SequenceFixture::AllScriptIdsMinusOne() const
{
    for (size_t i = FMark; i < FReports.size(); ++i)
        if (FReports[i].Status == brxAdded && FReports[i].ScriptID != -1)
            return false;
    return true;
}

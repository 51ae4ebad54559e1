#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QSqlQuery;

// One row of batch data as a lookup returned it: the columns JOB, BID and BD1 to BD9,
// each present only when the result has a column of that name. A null value reads as
// empty text.
struct brxTBatchRow
{
    static constexpr int DescCount = 9;

    std::optional<QString> FJob;
    std::optional<QString> FBID;
    std::array<std::optional<QString>, DescCount> FDesc; // FDesc[0] is BD1

    // "JOB", "BID", "BD1" .. "BD9".
    static const QStringList &ColumnNames();
    // "BD1" .. "BD9".
    static QString DescColumn(int AIndex);

    // The current row of an active query; columns are found by name without letter case.
    static brxTBatchRow FromQuery(const QSqlQuery &AQuery);

    // Every present value passed through AChange.
    template <typename TChange> brxTBatchRow Mapped(TChange AChange) const
    {
        brxTBatchRow row;
        const auto map = [&AChange](const std::optional<QString> &AValue) {
            return AValue ? std::optional<QString>(AChange(*AValue)) : std::nullopt;
        };
        row.FJob = map(FJob);
        row.FBID = map(FBID);
        for (int i = 0; i < DescCount; ++i)
            row.FDesc[i] = map(FDesc[i]);
        return row;
    }

    bool operator==(const brxTBatchRow &) const = default;
};

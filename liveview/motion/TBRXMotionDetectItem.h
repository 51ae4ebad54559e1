#pragma once

#include <QtGlobal>

#include <vector>

// One filtered frame reduced to tiles: a value per tile (column, row), and when it was
// made. Values are kept whole: a tile mean of 256 or more stays itself instead of wrapping
// to a small number, which would make a tile crossing a multiple of 256 look like a jump.
class TBRXMotionDetectItem
{
public:
    TBRXMotionDetectItem(qint64 ATimestampMs, int AColumns, int ARows)
        : FTimestampMs(ATimestampMs), FColumns(AColumns), FRows(ARows),
          FData(std::size_t(AColumns) * std::size_t(ARows), 0)
    {}

    qint64 Timestamp() const { return FTimestampMs; }
    int Columns() const { return FColumns; }
    int Rows() const { return FRows; }
    int At(int AColumn, int ARow) const { return FData[Index(AColumn, ARow)]; }
    void Set(int AColumn, int ARow, int AValue) { FData[Index(AColumn, ARow, FRows)] = AValue; }
    // Every value, column after column (see Index).
    const std::vector<int> &Values() const { return FData; }
    // Where the value of (AColumn, ARow) lies in Values() for a grid of ARows rows.
    static std::size_t Index(int AColumn, int ARow, int ARows)
    {
        return std::size_t(AColumn) * std::size_t(ARows) + std::size_t(ARow);
    }

private:
    std::size_t Index(int AColumn, int ARow) const { return Index(AColumn, ARow, FRows); }

    qint64 FTimestampMs;
    int FColumns;
    int FRows;
    std::vector<int> FData;
};

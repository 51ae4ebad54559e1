/*
 * Reduces each frame to a grid of tile values and measures how far the newest grid lies from the
 * mean of those before it. AddToBuffer filters the frame, settles the grid, trims the buffer and
 * appends an item; Detect only reads what is buffered. A changed tile count empties the buffer
 * before the new item goes in, so the items held together share one layout and can be summed index
 * by index.
 */
#include "liveview/motion/TBRXMotionDetectHistory.h"

#include "foundation/delphi/DelphiMath.h"
#include "platform/gfx32/TBitmap32.h"

#include <chrono>
#include <cstdlib>

using delphi::Round;

TBRXMotionDetectHistory::TBRXMotionDetectHistory(TClock AClock) : FClock(std::move(AClock))
{
    // The other methods call FClock without testing it, and an empty std::function throws when
    // called, so it must be filled here. SetClock keeps this rule by ignoring null.
    if (!FClock)
        FClock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
}

void TBRXMotionDetectHistory::Clear()
{
    FBuffer.clear();
    // The buffer is empty and the time noted before the handler runs, so a handler that reads
    // either sees the cleared state.
    FLastCleared = FClock();
    if (FOnCleared)
        FOnCleared();
}

TBRXMotionDetectHistory::TGrid TBRXMotionDetectHistory::GridFor(int AWidth, int AHeight, int ATileWidth,
                                                               int ATileHeight)
{
    TGrid grid;
    grid.Across = AWidth / ATileWidth;
    grid.Down = AHeight / ATileHeight;
    const int marginX = int(Round((AWidth % ATileWidth) / 2.0));
    const int marginY = int(Round((AHeight - grid.Down * ATileHeight) / 2.0));
    // The grid never touches the left or top edge: with no margin one tile goes.
    if (marginX == 0)
        grid.Across = qMax(0, grid.Across - 1);
    if (marginY == 0)
        grid.Down = qMax(0, grid.Down - 1);
    // Taken again from the final count: a width of 100 with tiles of 20 fits 5 with no margin, so
    // 4 stay and the margin becomes (100 - 80) / 2 = 10. A width of 110 keeps its 5 tiles and a
    // margin of 5.
    grid.MarginX = int(Round((AWidth - grid.Across * ATileWidth) / 2.0));
    grid.MarginY = int(Round((AHeight - grid.Down * ATileHeight) / 2.0));
    return grid;
}

void TBRXMotionDetectHistory::AddToBuffer(const TBitmap32 &ABitmap)
{
    const TGrid grid = GridFor(ABitmap.Width(), ABitmap.Height(), FTileWidth, FTileHeight);
    if (FFilterWhole) {
        FFilter.Apply(ABitmap, FFilterTweak);
    } else {
        MarkSampledRows(grid, ABitmap.Height());
        FFilter.Apply(ABitmap, FFilterTweak, FSampledRows);
    }
    FMarginX = grid.MarginX;
    FMarginY = grid.MarginY;
    // Compared before the last counts are overwritten below. They start at 0, so the first frame
    // that yields any tile also passes through Clear.
    if (grid.Across != FLastTilesHorz || grid.Down != FLastTilesVert)
        Clear();
    const qint64 now = FClock();
    DropOlderThan(now);
    FLastTilesHorz = grid.Across;
    FLastTilesVert = grid.Down;

    auto item = std::make_unique<TBRXMotionDetectItem>(now, grid.Across, grid.Down);
    for (int j = 0; j < grid.Across; ++j)
        for (int i = 0; i < grid.Down; ++i)
            item->Set(j, i, TileValue(FMarginX + j * FTileWidth, FMarginY + i * FTileHeight));
    FBuffer.push_back(std::move(item));
}

void TBRXMotionDetectHistory::MarkSampledRows(const TGrid &AGrid, int AHeight)
{
    // The rows TileValue reads: every second one of each tile row, both ends included.
    FSampledRows.assign(std::size_t(AHeight), 0);
    // These bounds and the step of 2 must stay the same as in TileValue, or it would read rows the
    // filter left undefined.
    for (int i = 0; i < AGrid.Down; ++i) {
        const int top = AGrid.MarginY + i * FTileHeight;
        const int bottom = qMin(top + FTileHeight, AHeight - 1);
        for (int y = top; y <= bottom; y += 2)
            FSampledRows[std::size_t(y)] = 1;
    }
}

int TBRXMotionDetectHistory::TileValue(int ALeft, int ATop) const
{
    // Every second pixel of every second row, both ends included (the right and bottom
    // ends are the first pixels of the next tile); never past the picture's edge.
    const int right = qMin(ALeft + FTileWidth, FFilter.Width() - 1);
    const int bottom = qMin(ATop + FTileHeight, FFilter.Height() - 1);
    qint64 sum = 0;
    for (int y = ATop; y <= bottom; y += 2)
        for (int x = ALeft; x <= right; x += 2)
            sum += FFilter.At(x, y);
    // The divisor is the full tile area although only about a quarter of the pixels is summed. A
    // flat 128 in a 20 x 20 tile gives 11 x 11 samples, so 10 x 15488 / 400 = 387: tile values are
    // not on the 0..255 scale.
    return int(Round(10.0 * double(sum) / (double(FTileWidth) * double(FTileHeight))));
}

void TBRXMotionDetectHistory::DropOlderThan(qint64 ANow)
{
    // Items lie in order of arrival, so the search stops at the first one young enough. An age of
    // exactly FMaxBufferAgeMS is still kept.
    while (!FBuffer.empty() && ANow - FBuffer.front()->Timestamp() > FMaxBufferAgeMS)
        FBuffer.pop_front();
}

std::unique_ptr<TBRXMotionDetectItem> TBRXMotionDetectHistory::Detect() const
{
    auto item = std::make_unique<TBRXMotionDetectItem>(FClock(), FLastTilesHorz, FLastTilesVert);
    if (FBuffer.size() <= 2)
        return item;
    const TBRXMotionDetectItem &newest = *FBuffer.back();
    const double earlier = double(FBuffer.size() - 1);
    // Item by item over all tiles: each item's values lie together in memory.
    const std::size_t tiles = std::size_t(FLastTilesHorz) * std::size_t(FLastTilesVert);
    std::vector<qint64> sums(tiles, 0);
    for (std::size_t k = 0; k + 1 < FBuffer.size(); ++k) {
        const std::vector<int> &values = FBuffer[k]->Values();
        for (std::size_t t = 0; t < tiles; ++t)
            sums[t] += values[t];
    }
    for (int j = 0; j < FLastTilesHorz; ++j)
        for (int i = 0; i < FLastTilesVert; ++i) {
            const qint64 sum = sums[TBRXMotionDetectItem::Index(j, i, FLastTilesVert)];
            // Earlier values of 380 and 390 have the mean 385, so a newest value of 420 gives 35.
            // The size test above ensures that the divisor is at least 2.
            const int mean = int(Round(double(sum) / earlier));
            item->Set(j, i, std::abs(newest.At(j, i) - mean));
        }
    return item;
}

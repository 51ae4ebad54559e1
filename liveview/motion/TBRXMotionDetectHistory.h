#pragma once

#include "liveview/motion/TBRXMotionDetectFilter.h"
#include "liveview/motion/TBRXMotionDetectItem.h"

#include <QtGlobal>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TBitmap32;

// The recent frames of motion detection, each filtered and reduced to a grid of tile
// values, and the difference of the newest from the mean of the others. Frames older than
// MaxBufferAgeMS are dropped as new ones come; a new tile grid, a parameter change or the
// owner empties the history (Clear), which also starts the detector's hold-off.
//
// Time comes from a clock of milliseconds on a steady scale (injectable for tests).
class TBRXMotionDetectHistory
{
public:
    using TClock = std::function<qint64()>;

    static constexpr qint64 DefaultMaxBufferAgeMS = 500;
    static constexpr int DefaultTileSize = 20;
    static constexpr int DefaultFilterTweak = 128;

    // Without a clock the history runs on the steady system clock.
    explicit TBRXMotionDetectHistory(TClock AClock = nullptr);

    // ---- items ----
    const std::deque<std::unique_ptr<TBRXMotionDetectItem>> &Buffer() const { return FBuffer; }
    // Drops every item and notes the time of the clearing.
    void Clear();
    // Filters ABitmap (see TBRXMotionDetectFilter), works out the tile grid, clears the
    // history when the grid changed, drops the items that are too old and adds the new one.
    void AddToBuffer(const TBitmap32 &ABitmap);
    // A new item of the last grid whose tiles hold the newest item's difference from the
    // mean of the earlier ones; all 0 while the history holds two items or fewer.
    std::unique_ptr<TBRXMotionDetectItem> Detect() const;
    // The picture the last AddToBuffer filtered: only the rows the tiles sample, unless
    // FilterWhole is set.
    const TBRXMotionDetectFilter &Filter() const { return FFilter; }
    bool FilterWhole() const { return FFilterWhole; }
    // Whether AddToBuffer filters every row (to show the filtered picture) or only those
    // the tile values are made of, which give the same tiles in less time.
    void SetFilterWhole(bool AValue) { FFilterWhole = AValue; }

    // ---- settings and grid ----
    qint64 MaxBufferAgeMS() const { return FMaxBufferAgeMS; }
    void SetMaxBufferAgeMS(qint64 AValue) { FMaxBufferAgeMS = AValue; }
    int TileWidth() const { return FTileWidth; }
    int TileHeight() const { return FTileHeight; }
    // Tiles are at least one pixel: a smaller size would divide by zero.
    void SetTileWidth(int AValue) { FTileWidth = qMax(1, AValue); }
    void SetTileHeight(int AValue) { FTileHeight = qMax(1, AValue); }
    int FilterTweak() const { return FFilterTweak; }
    void SetFilterTweak(int AValue) { FFilterTweak = AValue; }
    int LastTilesHorz() const { return FLastTilesHorz; }
    int LastTilesVert() const { return FLastTilesVert; }
    int MarginX() const { return FMarginX; }
    int MarginY() const { return FMarginY; }
    // When the history was last cleared; none before the first clearing.
    std::optional<qint64> LastCleared() const { return FLastCleared; }
    qint64 Now() const { return FClock(); }
    // Replaces the clock (tests run their own); null keeps the current one.
    void SetClock(TClock AClock)
    {
        if (AClock)
            FClock = std::move(AClock);
    }

    // Told after every clearing (the detector forgets its hit count).
    void SetOnCleared(std::function<void()> AHandler) { FOnCleared = std::move(AHandler); }

    // The centred tile grid of a AWidth x AHeight picture: whole tiles across and down,
    // one column (row) fewer when they would touch the left (top) edge, and the margins.
    struct TGrid
    {
        int Across = 0;
        int Down = 0;
        int MarginX = 0;
        int MarginY = 0;
    };
    static TGrid GridFor(int AWidth, int AHeight, int ATileWidth, int ATileHeight);

private:
    void DropOlderThan(qint64 ANow);
    int TileValue(int ALeft, int ATop) const;
    void MarkSampledRows(const TGrid &AGrid, int AHeight);

    TClock FClock;
    std::deque<std::unique_ptr<TBRXMotionDetectItem>> FBuffer;
    TBRXMotionDetectFilter FFilter;
    bool FFilterWhole = false;
    std::vector<std::uint8_t> FSampledRows;
    qint64 FMaxBufferAgeMS = DefaultMaxBufferAgeMS;
    int FTileWidth = DefaultTileSize;
    int FTileHeight = DefaultTileSize;
    int FLastTilesHorz = 0;
    int FLastTilesVert = 0;
    int FMarginX = 0;
    int FMarginY = 0;
    int FFilterTweak = DefaultFilterTweak;
    std::optional<qint64> FLastCleared;
    std::function<void()> FOnCleared;
};

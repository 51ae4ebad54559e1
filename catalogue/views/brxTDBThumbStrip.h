#pragma once

#include "catalogue/views/brxTHistCache.h"
#include "catalogue/views/brxTStepTimer.h"
#include "catalogue/views/brxTThumbStripColors.h"
#include "foundation/skin/brxTSkinClient.h"
#include "platform/dataset/brxTFieldDataLink.h"
#include "platform/gfx32/TPaintBox32.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QAbstractSlider;
class BRXTsSkinManager;

// A data-aware strip of thumbnail cells over a thumbnail controller's query: one cell per row
// of its window, each with the baked thumbnail, a small luminance histogram and the text
// lines its template asks for, marks for the current row, flagged rows and a playback range.
// The current row moves by mouse, keys, wheel and an optional scrubber; Delete asks before it
// deletes; rows play back at a frame rate between two marks. Only the rows of the visible
// window are read, their pictures by key.
//
// Main thread only.
class brxTDBThumbStrip : public TPaintBox32, public brxTSkinClient
{
    Q_OBJECT

public:
    using TClock = std::function<qint64()>; // milliseconds, monotonic

    static constexpr int BaseCellWidth = 116;
    static constexpr int WheelDelayMs = 60;

    explicit brxTDBThumbStrip(QWidget *AOwner = nullptr, TClock AClock = {});
    ~brxTDBThumbStrip() override;

    // --- layout ---------------------------------------------------------------------------
    int CellWidth() const { return FCellWidth; }
    int VisibleCells() const { return FVisibleCells; }
    // Cell width and text size at a monitor's pixels per inch.
    static int CellWidthForPixelsPerInch(int APixelsPerInch);
    static int FontPointSizeForPixelsPerInch(int APixelsPerInch);

    // --- data -----------------------------------------------------------------------------
    brxTDataSource *DataSource() const { return FDataLink.DataSource(); }
    void SetDataSource(brxTDataSource *ASource) { FDataLink.SetDataSource(ASource); }
    QString DataField() const { return FDataLink.FieldName(); }
    void SetDataField(const QString &AField) { FDataLink.SetFieldName(AField); }
    // The link has an open dataset with the field.
    bool Field() const { return FDataLink.HasField(); }
    const brxTFieldDataLink &DataLink() const { return FDataLink; }

    int CurrentIndex() const { return FCurrentIndex; }
    // Makes window cell AValue's row current; ignored without a skin manager or data, and
    // for a cell outside the rows.
    void SetCurrentIndex(int AValue);

    BRXTsSkinManager *SkinManager() const;
    void SetSkinManager(BRXTsSkinManager *AManager);
    QStringList Template() const { return FTemplate; }
    void SetTemplate(const QStringList &ATemplate);
    QAbstractSlider *Scrubber() const;
    void SetScrubber(QAbstractSlider *AScrubber);

    // --- past-the-end mode ------------------------------------------------------------------
    bool EOFSnappable() const { return FEOFSnappable; }
    void SetEOFSnappable(bool AValue) { FEOFSnappable = AValue; }
    bool BOFSnap() const { return FBOFSnap; }
    void SetBOFSnap(bool AValue) { FBOFSnap = AValue; }
    // A wheel step waits for its delay; wheel turns meanwhile are not taken.
    bool WheelStepPending() const { return FMouseWheelTimer.isActive(); }

    // --- playback -------------------------------------------------------------------------
    bool NavCycleLoop() const { return FNavCycleLoop; }
    void SetNavCycleLoop(bool AValue) { FNavCycleLoop = AValue; }
    int NavCycleInterval() const { return FNavCycleInterval; }
    void SetNavCycleInterval(int AValue);
    int NavCycleFPS() const { return FNavCycleFPS; }
    // A rate below 1 counts as 1.
    void SetNavCycleFPS(int AValue);
    int NavCycleBegin() const { return FNavCycleBegin; }
    int NavCycleEnd() const { return FNavCycleEnd; }
    bool NavCycleRunning() const { return FNavCycleTimer->Active(); }
    // Puts ATimer in place of the playback's step timer (stopping playback first).
    void SetNavCycleTimer(std::unique_ptr<brxTStepTimer> ATimer);
    void NavCycleStart();
    void NavCycleStop();
    void NavMarkBegin();
    void NavMarkEnd();
    void NavMarkVeryEnd();
    void NavMarkClear();

    // --- histogram pictures -----------------------------------------------------------------
    // Draws the current row's histogram picture again at its next paint.
    void ClearSingleHistCache();
    const brxTHistCache &HistCache() const { return FHistCache; }

    void ReDraw();
    void AfterSkinChange() override { ReDraw(); }

    // The colours a paint uses; from the skin manager.
    brxTThumbStripColors Colors() const;

Q_SIGNALS:
    // Asked before the Delete key deletes the current row; set AAllow to delete it.
    void OnDelete(brxTDBThumbStrip *ASender, bool &AAllow);
    void OnWheelPastEOF(brxTDBThumbStrip *ASender);
    void OnWheelNormal(brxTDBThumbStrip *ASender);
    void OnNavCycleEvent(brxTDBThumbStrip *ASender, int ANavCycleBegin, int ANavCycleCurrent, int ANavCycleEnd,
                         double Ams);
    void OnNavCycleComplete(brxTDBThumbStrip *ASender);

protected:
    void DoPaintBuffer() override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    struct TCell;

    brxTDataSet *ActiveDataSet() const;
    bool HasSkinManager() const;
    void DataChange();
    // Histogram pictures are held by the file's folder and name.
    QString HistogramKey(int ARow) const;
    void PaintCell(TBitmap32 &ABuffer, const TCell &ACell);
    std::optional<int> DrawItem(TBitmap32 &ABuffer, const TCell &ACell, const QString &ALine, int AY);
    std::optional<int> DrawThumbnail(TBitmap32 &ABuffer, const TCell &ACell, int AY);
    int DrawHistogram(TBitmap32 &ABuffer, const TCell &ACell, int AY);
    int DrawText(TBitmap32 &ABuffer, const TCell &ACell, const QString &AText, int ALines, int AY);
    void Left();
    void Right();
    void WheelStep();
    void NavCycleTick();
    void ScrubberChanged(int APosition);

    TClock FClock;
    bool FBOFSnap = false;
    brxTFieldDataLink FDataLink;
    int FCellWidth = BaseCellWidth;
    int FCurrentIndex = -1;
    std::unique_ptr<brxTStepTimer> FNavCycleTimer;
    int FNavCycleBegin = 0;
    int FNavCycleEnd = 0;
    int FNavCycleCurrent = 0;
    bool FNavCycleLoop = false;
    int FNavCycleInterval = 125;
    qint64 FNavCycleTimeBegin = 0;
    QPointer<QAbstractSlider> FScrubber;
    int FNavCycleFPS = 8;
    QPointer<BRXTsSkinManager> FSkinManager;
    QStringList FTemplate;
    QTimer FMouseWheelTimer;
    bool FMouseWheelNext = false;
    brxTHistCache FHistCache;
    bool FEOFSnappable = false;
    bool FChangingScrubber = false;
    int FLastScrubberPos = 1;
    QDateTime FLastFirstRecordExifCaptured;
    int FVisibleCells = 0;
    int FPixelsPerInch = 96; // of the paint under way
};

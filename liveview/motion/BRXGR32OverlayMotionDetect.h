#pragma once

#include "liveview/motion/TBRXMotionDetectHistory.h"
#include "liveview/motion/TBRXMotionTarget.h"
#include "liveview/motion/TBRXMotionTargetMask.h"
#include "liveview/overlays/BRXGR32ViewerOverlay.h"

#include <QPoint>
#include <QString>

#include <vector>

// Motion detection over the live view: on every frame it filters the rendered picture,
// reduces it to tiles, compares the newest tiles with the recent ones, paints the tiles
// that moved more than Sensitivity, counts those whose centre lies in the target polygon
// and raises OnTriggered (on the next paint) while that count reaches TriggerDots.
//
// After every clearing of its history (Enabled, DotSize, FilterTweak, MaxBufferAgeMS, a
// new tile grid or picture turn, or the receiver's own hold-off ending) the layer stays
// silent for ClearingDelayMs: no tiles, no hits, no trigger, and the hit count starts
// again from 0.
class BRXGR32OverlayMotionDetect : public BRXGR32ViewerOverlay
{
    Q_OBJECT

public:
    static constexpr qint64 ClearingDelayMs = 3000;
    static constexpr TColor32 TargetColor = 0xFF00FF00u;
    // The target while the count has reached TriggerDots but nothing is raised (no
    // receiver, or in hold-off).
    static constexpr TColor32 TargetReachedColor = 0xFFFF0000u;
    static constexpr int TargetAlpha = 100;
    static constexpr TColor32 FilterFrameColor = 0xFF7F7F7Fu;

    explicit BRXGR32OverlayMotionDetect(TLayerCollection *ALayerCollection,
                                        TBRXMotionDetectHistory::TClock AClock = nullptr);

    // Stores, clears the history, shows or hides the layer and tells the viewer (16).
    void SetEnabled(bool AEnabled);
    float Sensitivity() const { return FSensitivity; }
    void SetSensitivity(float AValue) { FSensitivity = AValue; }
    int TriggerDots() const { return FTriggerDots; }
    void SetTriggerDots(int AValue) { FTriggerDots = AValue; }
    int DotSize() const { return FDotSize; }
    // Tiles of fewer than one pixel are taken as one.
    void SetDotSize(int AValue);
    int FilterTweak() const { return FFilterTweak; }
    void SetFilterTweak(int AValue);
    int MaxBufferAgeMS() const { return FMaxBufferAgeMS; }
    void SetMaxBufferAgeMS(int AValue);
    bool EditingTarget() const { return FEditingTarget; }
    void SetEditingTarget(bool AValue) { FEditingTarget = AValue; }
    bool ShowFilter() const { return FShowFilter; }
    void SetShowFilter(bool AValue)
    {
        FShowFilter = AValue;
        FHistory.SetFilterWhole(AValue);
    }

    // The target in its text form (see TBRXMotionTarget); a malformed text keeps the
    // points before the first bad one and is reported as a warning.
    QString TargetPoints() const { return FTarget.Text(); }
    void SetTargetPoints(const QString &AText);
    void AddTargetPoint(QPoint APoint);
    void Clear();
    const TBRXMotionTarget &Target() const { return FTarget; }

    TBRXMotionDetectHistory &MotionDetectHistory() { return FHistory; }
    int Hits() const { return FHits; }
    // Whether the last clearing of the history lies ClearingDelayMs or less back.
    bool InHoldOff() const;
    // The target polygon as drawn over the view now.
    TPolygon32 MappedTarget() const;

    void Paint(TBitmap32 &ABuffer) override;

Q_SIGNALS:
    // Raised from inside the paint: a receiver must not repaint the viewer synchronously.
    void OnTriggered(QObject *ASender);

private:
    bool HasTriggerReceiver() const;
    // Counts the moving tiles whose centre lies in the target and keeps those inside the
    // view for painting.
    void MarkTiles(TBitmap32 &ABuffer, const TBRXMotionDetectItem &ADiffs, const TRect &AL, double AK,
                   const TPolygon32 &ATarget);
    void PaintTargetAndTiles(TBitmap32 &ABuffer, TColor32 ATargetColor);
    void DrawMouseMark(TBitmap32 &ABuffer) const;
    void DrawFilter(TBitmap32 &ABuffer);

    TBRXMotionDetectHistory FHistory;
    TBRXMotionTarget FTarget;
    TBRXMotionTargetMask FTargetMask;
    TBitmap32 FFilterShown;
    std::vector<TRect> FMarked; // the moving tiles of this paint
    float FSensitivity = 0;
    int FTriggerDots = 0;
    int FDotSize = 0;
    int FFilterTweak = 0;
    int FMaxBufferAgeMS = 0;
    bool FEditingTarget = false;
    bool FShowFilter = false;
    int FHits = 0;
};

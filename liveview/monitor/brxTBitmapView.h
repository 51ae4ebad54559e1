#pragma once

#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TImgView32.h"

// A plain picture view: its bitmap drawn stretched over the whole viewport with the draft
// resampler, on the view's colour while there is no picture. The live-view monitor shows
// the software viewer's frames in one.
class brxTBitmapView : public TImgView32
{
    Q_OBJECT

public:
    explicit brxTBitmapView(QWidget *AParent = nullptr);

    TBitmap32 &Bitmap() { return FBitmap; }
    const TBitmap32 &Bitmap() const { return FBitmap; }
    // Shows the bitmap's new content.
    void BitmapChanged() { Changed(); }

private:
    void PaintStage(TBitmap32 *ABuffer, int AStageNum);

    TBitmap32 FBitmap;
    int FBitmapStage = -1;
};

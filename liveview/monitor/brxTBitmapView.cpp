/*
 * Draws a bitmap over the whole viewport by adding a custom stage of its own to the inherited
 * paint stages.
 */
#include "liveview/monitor/brxTBitmapView.h"

#include "platform/gfx32/TDraftResampler.h"

brxTBitmapView::brxTBitmapView(QWidget *AParent) : TImgView32(AParent)
{
    // Over the background, under any layers.
    TPaintStages &stages = PaintStages();
    const auto layers = std::find_if(stages.begin(), stages.end(),
                                     [](const TPaintStage &AStage) { return AStage.Stage == PST_DRAW_LAYERS; });
    // Taken before the insert, which may invalidate the iterator. The new stage gets the index the
    // layers had: with layers at 3, it becomes 3 and they move to 4.
    FBitmapStage = int(layers - stages.begin());
    stages.insert(layers, TPaintStage{PST_CUSTOM});
    FBitmap.SetResampler(std::make_unique<TDraftResampler>());
    connect(this, &TCustomImage32::OnPaintStage, this, &brxTBitmapView::PaintStage);
}

void brxTBitmapView::PaintStage(TBitmap32 *ABuffer, int AStageNum)
{
    if (AStageNum != FBitmapStage || FBitmap.Empty())
        return;
    FBitmap.DrawTo(*ABuffer, GetViewportRect());
}

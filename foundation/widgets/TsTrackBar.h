#pragma once

#include <QSlider>

#include <functional>
#include <optional>

// The skinned track bar: a horizontal slider that draws itself in the application's
// palette (the theme's colours while a theme is active) as a channel with an optional
// progress fill and a thumb above it. Its channel and thumb rectangles are public, and a
// paint hook runs after the bar is drawn, so owners can paint a colour strip under the
// channel (the theme chooser's hue strip, the colour track bar's gradient).
//
// The mouse moves the thumb: pressing on the channel jumps to that value and drags from
// there. Keys work as on any slider. Tick marks are kept as settings but never drawn.
class TsTrackBar : public QSlider
{
    Q_OBJECT

public:
    using TSkinPaintEvent = std::function<void(TsTrackBar *ASender, QPainter &ACanvas)>;

    static constexpr int ThumbWidth = 10;
    static constexpr int ThumbHeight = 14;
    static constexpr int ChannelHeight = 6;

    explicit TsTrackBar(QWidget *AParent = nullptr);

    // The channel the thumb runs along, and the thumb at the current position.
    QRect ChannelRect() const;
    QRect ThumbRect() const;

    // Whether the channel is filled from ProgressFrom up to the thumb.
    bool ShowProgress() const { return FShowProgress; }
    void SetShowProgress(bool AShow);
    // Where the progress fill starts; the minimum unless set.
    int ProgressFrom() const { return FProgressFrom.value_or(minimum()); }
    void SetProgressFrom(int AValue);

    // Whether a theme of the program's skin manager is active.
    bool Skinned() const;

    void SetOnSkinPaint(TSkinPaintEvent AEvent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    // The x of a value's thumb centre and the value nearest an x.
    int XFromValue(int AValue) const;
    int ValueFromX(int AX) const;

    bool FShowProgress = false;
    std::optional<int> FProgressFrom;
    TSkinPaintEvent FOnSkinPaint;
    int FDragOffset = 0;
};

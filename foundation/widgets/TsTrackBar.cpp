/*
 * A horizontal slider that does its own painting and mouse handling on top of QSlider's range and
 * position. XFromValue and ValueFromX convert between values and pixels over the same channel, so
 * the drawn thumb and the dragged value agree. A press sets the slider down and stores the drag
 * offset, moves use that offset, and the release ends the drag.
 */
#include "foundation/widgets/TsTrackBar.h"

#include "foundation/skin/BRXTsSkinManager.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The thumb's top edge; the channel is centred on the thumb.
constexpr int ThumbTop = 1;

} // namespace

TsTrackBar::TsTrackBar(QWidget *AParent) : QSlider(Qt::Horizontal, AParent)
{
    setTickPosition(QSlider::NoTicks);
    // Makes Qt repaint when the pointer enters or leaves, which the thumb's hot colour depends on.
    setAttribute(Qt::WA_Hover);
}

QRect TsTrackBar::ChannelRect() const
{
    const int top = ThumbTop + ThumbHeight / 2 - ChannelHeight / 2;
    // The channel starts half a thumb in, so the thumb stays inside the widget at both ends of the
    // range.
    return QRect(ThumbWidth / 2, top, std::max(0, width() - ThumbWidth), ChannelHeight);
}

QRect TsTrackBar::ThumbRect() const
{
    // The slider position follows a drag even with tracking off, when the value waits for the
    // release.
    return QRect(XFromValue(sliderPosition()) - ThumbWidth / 2, ThumbTop, ThumbWidth, ThumbHeight);
}

void TsTrackBar::SetShowProgress(bool AShow)
{
    FShowProgress = AShow;
    update();
}

void TsTrackBar::SetProgressFrom(int AValue)
{
    FProgressFrom = AValue;
    update();
}

bool TsTrackBar::Skinned() const
{
    const BRXTsSkinManager *manager = BRXTsSkinManager::DefaultManager();
    return manager && manager->IsSkinned();
}

void TsTrackBar::SetOnSkinPaint(TSkinPaintEvent AEvent)
{
    FOnSkinPaint = std::move(AEvent);
    update();
}

QSize TsTrackBar::sizeHint() const
{
    return QSize(120, ThumbTop + ThumbHeight + 8);
}

QSize TsTrackBar::minimumSizeHint() const
{
    return QSize(ThumbWidth * 2, ThumbTop + ThumbHeight + 1);
}

int TsTrackBar::XFromValue(int AValue) const
{
    const QRect channel = ChannelRect();
    const int span = maximum() - minimum();
    if (span <= 0 || channel.width() <= 1)
        return channel.left();
    // The maximum lands on the channel's last pixel, hence width - 1. In a channel 101 pixels wide
    // starting at 10, value 25 of 0..100 gives 35.
    const double ratio = static_cast<double>(std::clamp(AValue, minimum(), maximum()) - minimum()) / span;
    return channel.left() + static_cast<int>(std::lround(ratio * (channel.width() - 1)));
}

int TsTrackBar::ValueFromX(int AX) const
{
    const QRect channel = ChannelRect();
    const int span = maximum() - minimum();
    if (span <= 0 || channel.width() <= 1)
        return minimum();
    // Points beyond the channel give the end values. With 101 pixels for 0..1000, neighbouring
    // pixels are 10 apart.
    const double ratio = std::clamp(static_cast<double>(AX - channel.left()) / (channel.width() - 1), 0.0, 1.0);
    return minimum() + static_cast<int>(std::lround(ratio * span));
}

void TsTrackBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QPalette &colors = palette();
    const QRect channel = ChannelRect();

    painter.fillRect(channel, colors.color(group, QPalette::Base));
    if (FShowProgress) {
        const int from = XFromValue(ProgressFrom());
        const int to = XFromValue(sliderPosition());
        const QColor fill = isEnabled() ? colors.color(QPalette::Active, QPalette::Highlight)
                                        : colors.color(QPalette::Disabled, QPalette::WindowText);
        // The smaller x comes first, so progress may run either way from its start; both end
        // pixels are included.
        painter.fillRect(QRect(QPoint(std::min(from, to), channel.top()), QPoint(std::max(from, to), channel.bottom())),
                         fill);
    }
    // Drawn after the progress fill, which would otherwise cover the outline.
    painter.setPen(colors.color(group, QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(channel.adjusted(0, 0, -1, -1));

    const QRect thumb = ThumbRect();
    // A held slider stays highlighted even when the pointer leaves the widget during the drag.
    const bool hot = isSliderDown() || (underMouse() && isEnabled());
    painter.fillRect(thumb, hot ? colors.color(QPalette::Active, QPalette::Highlight) : colors.color(group, QPalette::Button));
    painter.drawRect(thumb.adjusted(0, 0, -1, -1));

    if (FOnSkinPaint)
        FOnSkinPaint(this, painter);
}

void TsTrackBar::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton || maximum() <= minimum()) {
        AEvent->ignore();
        return;
    }
    const int x = qRound(AEvent->position().x());
    const QRect thumb = ThumbRect();
    // A grab on the thumb keeps its distance from the centre, so the thumb does not jump: centre
    // 50 and a press at 53 store 3. A press elsewhere brings the centre to the pointer.
    FDragOffset = thumb.contains(AEvent->position().toPoint()) ? x - XFromValue(sliderPosition()) : 0;
    // Down comes before the new position, so that Qt reports the change as a slider move.
    setSliderDown(true);
    setSliderPosition(ValueFromX(x - FDragOffset));
    AEvent->accept();
}

void TsTrackBar::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (!isSliderDown()) {
        AEvent->ignore();
        return;
    }
    setSliderPosition(ValueFromX(qRound(AEvent->position().x()) - FDragOffset));
    AEvent->accept();
}

void TsTrackBar::mouseReleaseEvent(QMouseEvent *AEvent)
{
    if (!isSliderDown() || AEvent->button() != Qt::LeftButton) {
        AEvent->ignore();
        return;
    }
    // With tracking off, this is where Qt takes the position over as the value.
    setSliderDown(false);
    AEvent->accept();
}

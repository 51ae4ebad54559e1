/*
 * Turns a slider position into a colour and back by way of FBmp, an image of the gradient drawn
 * under the channel. SetSelectedColor looks for the nearest column and moves the bar there; the
 * bar's valueChanged signal then leads through BarChanged to SelectPosition, which reads the
 * colour under the position, refreshes the glyph and reports it. Drags take the same path but are
 * thinned out by the flood timer. The slider's range follows the gradient's width, so a resize
 * that changes the width has to place the bar again.
 */
#include "foundation/widgets/brxTColorTrackBar.h"

#include "foundation/delphi/DelphiMath.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/brxTHsvColor.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "foundation/widgets/TsTrackBar.h"
#include "foundation/widgets/brxTWidgetScale.h"

#include <QEvent>
#include <QPainter>

#include <cstdlib>
#include <limits>

brxTColorTrackBar::brxTColorTrackBar(QWidget *AParent) : brxTTrackBarPanel(AParent)
{
    FTitle->setText(FTitleText);
    SetTitleAlignment(FTitleTextAlignment);
    SetHeaderButtonAlignment(Qt::AlignRight);
    connect(FTrackBar, &QSlider::valueChanged, this, [this](int APosition) { BarChanged(APosition); });
    FTrackBar->SetOnSkinPaint([this](TsTrackBar *, QPainter &ACanvas) { PaintGradient(ACanvas); });
    FTrackBar->installEventFilter(this);
    UpdateGlyph();
}

void brxTColorTrackBar::SetShowColorIndicator(bool AShow)
{
    FShowColorIndicator = AShow;
    FHeaderButton->setVisible(AShow);
}

void brxTColorTrackBar::SetColorIndicatorShowHintEx(bool AShow)
{
    FColorIndicatorShowHintEx = AShow;
    SetHeaderButtonHint(FColorIndicatorHintEx, FColorIndicatorShowHintEx);
}

void brxTColorTrackBar::SetColorIndicatorHintEx(const QString &AHint)
{
    FColorIndicatorHintEx = AHint;
    SetHeaderButtonHint(FColorIndicatorHintEx, FColorIndicatorShowHintEx);
}

void brxTColorTrackBar::SetGradientBaseHeight(int AHeight)
{
    FGradientBaseHeight = AHeight;
    ApplyScaledSizes();
    UpdateGlyph();
    FTrackBar->update();
}

void brxTColorTrackBar::SetTitleText(const QString &AText)
{
    FTitleText = AText;
    FTitle->setText(AText);
}

void brxTColorTrackBar::SetTitleTextAlignment(Qt::Alignment AAlignment)
{
    FTitleTextAlignment = AAlignment;
    SetTitleAlignment(AAlignment);
}

QRect brxTColorTrackBar::GradientRect() const
{
    QRect area = FTrackBar->ChannelRect();
    // Moves the strip to 4 pixels below the channel's bottom edge.
    area.translate(0, area.height() + 4);
    const int half = TsTrackBar::ThumbWidth / 2;
    // The thumb's centre cannot reach the channel's ends, so half a thumb is cut off on both
    // sides: a channel 200 wide gives a gradient 190 wide.
    area.adjust(half, 0, -half, 0);
    area.setHeight(brxTWidgetScale::ScaleToMonitor(this, FGradientBaseHeight));
    return area;
}

void brxTColorTrackBar::RebuildGradient()
{
    FBmp = QImage();
    const QRect area = GradientRect();
    FGradientHeight = area.height();
    if (area.width() <= 0 || area.height() <= 0)
        return;
    const int w = area.width();
    // For a width of 200, e is 140 and f is 60: columns 0 to 139 turn the hue by about 2.57
    // degrees a step, and 140 to 199 are grey. A width of 1 gives e = 0, which the step
    // calculation must not divide by.
    const int e = static_cast<int>(delphi::Trunc(w * 0.7));
    const int f = w - e == 0 ? 1 : w - e;
    const double step = e == 0 ? 360.0 : 360.0 / e;
    FBmp = QImage(w, area.height(), QImage::Format_ARGB32);
    const QRgb start = delphi::ColorToArgb(HueBandStart);
    for (int x = 0; x < w; ++x) {
        QRgb color;
        if (x < e)
            color = brxTHsvColor::TurnHueArgb(start, static_cast<double>(delphi::Round(x * step)));
        else {
            // Dividing by f + 1 keeps the ramp short of white: with f = 60, the last column has 59
            // / 61 * 255, cut to 246.
            const int level = static_cast<int>(delphi::Trunc(static_cast<double>(x - e) / (f + 1) * 255));
            color = qRgb(level, level, level);
        }
        for (int y = 0; y < FBmp.height(); ++y)
            FBmp.setPixel(x, y, color);
    }
    // The lookups read this same image, so under a theme colours are matched and picked from the
    // turned gradient.
    if (FTrackBar->Skinned())
        brxTHsvColor::TurnImageHue(FBmp, BRXTsSkinManager::DefaultManager()->SkinHueTurn());
}

void brxTColorTrackBar::PaintGradient(QPainter &ACanvas)
{
    RebuildGradient();
    if (!FBmp.isNull())
        ACanvas.drawImage(GradientRect().topLeft(), FBmp);
}

int brxTColorTrackBar::NearestColumn(delphi::TColor AColor) const
{
    const int r = delphi::GetRValue(AColor);
    const int g = delphi::GetGValue(AColor);
    const int b = delphi::GetBValue(AColor);
    const bool grey = r == g && g == b;
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int x = 0; x < FBmp.width(); ++x) {
        const QRgb pixel = FBmp.pixel(x, 0);
        const int pr = qRed(pixel), pg = qGreen(pixel), pb = qBlue(pixel);
        // Greys are matched only with the grey ramp, colours only with the hue band.
        const bool columnGrey = pr == pg && pg == pb;
        // A colour also skips hue columns whose green equals red or blue, such as one of 255, 83,
        // 83.
        if (grey ? !columnGrey : (pg == pr || pg == pb))
            continue;
        const int distance = std::abs(pr - r) + std::abs(pg - g) + std::abs(pb - b);
        // On equal distances the leftmost column wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = x;
        }
    }
    return best;
}

void brxTColorTrackBar::SetSelectedColor(delphi::TColor AColor)
{
    FSelectedColor = AColor;
    UpdateGlyph();
    MoveBarToColor(true);
}

void brxTColorTrackBar::MoveBarToColor(bool AReport)
{
    RebuildGradient();
    // An empty image has width 0, so the first resize that yields a gradient differs from this and
    // places the bar.
    FLastGradientWidth = FBmp.width();
    // Without a gradient (the bar is narrower than its thumb, as before the first layout)
    // there is nothing to find the colour in: it stays as set.
    if (FBmp.isNull())
        return;
    const int best = NearestColumn(FSelectedColor);
    const int target = best < 0 ? 1 : best + 2;
    {
        // A position clamped by the new range is no choice of the user's.
        const QSignalBlocker blocker(FTrackBar);
        FTrackBar->setRange(0, FBmp.width());
        FTrackBar->setPageStep(static_cast<int>(delphi::Trunc(FBmp.width() / 10.0)));
    }
    // With AReport false the slider stays silent, so SelectPosition does not run and
    // FSelectedColor keeps its exact value. A blocker given null blocks nothing.
    const QSignalBlocker quiet(AReport ? nullptr : FTrackBar);
    // setValue emits its signal before it returns, so BarChanged sees this flag and selects at
    // once, past the flood timer.
    FSettingColor = true;
    FTrackBar->setValue(target);
    FSettingColor = false;
}

void brxTColorTrackBar::BarChanged(int APosition)
{
    if (FSettingColor) {
        SelectPosition(APosition);
        return;
    }
    // A drag: the first change at once, the latest when the flood timer ticks.
    if (FFloodTimer.isActive())
        return;
    SelectPosition(APosition);
    FFloodTimer.start();
}

void brxTColorTrackBar::FloodTick()
{
    SelectPosition(FTrackBar->value());
}

void brxTColorTrackBar::SelectPosition(int APosition)
{
    RebuildGradient();
    if (FBmp.isNull())
        return;
    // The + 1 keeps the ratio below 1. With a width and maximum of 200, position 100 gives 100 /
    // 201 * 199, cut to column 99.
    const float ratio = static_cast<float>(APosition) / static_cast<float>(FTrackBar->maximum() + 1);
    const int x = std::clamp(static_cast<int>(delphi::Trunc(static_cast<float>(FBmp.width() - 1) * ratio)), 0,
                             FBmp.width() - 1);
    // Row 0 is enough, since a column has one colour from top to bottom.
    FSelectedColor = delphi::ArgbToColor(FBmp.pixel(x, 0));
    UpdateGlyph();
    if (FOnSelected)
        FOnSelected(this, APosition, FSelectedColor);
}

void brxTColorTrackBar::UpdateGlyph()
{
    const int size = brxTWidgetScale::ScaleToMonitor(this, 8);
    FHeaderResetButtonGlyph = QPixmap(size, size);
    FHeaderResetButtonGlyph.fill(delphi::ColorToQColor(FSelectedColor));
    FHeaderButton->setIconSize(QSize(size, size));
    FHeaderButton->setIcon(QIcon(FHeaderResetButtonGlyph));
}

void brxTColorTrackBar::HeaderButtonClicked()
{
    if (FButtonAsDefault)
        SetSelectedColor(FDefaultColor);
    else if (FOnIndicatorClick)
        FOnIndicatorClick(this);
}

void brxTColorTrackBar::HeaderButtonRightPressed()
{
    FDefaultColor = FSelectedColor;
}

bool brxTColorTrackBar::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Once laid out (or resized), the bar shows where the selected colour lies, without
    // replacing the colour by the nearest column's.
    if (AWatched == FTrackBar && AEvent->type() == QEvent::Resize) {
        // The filter runs before the bar handles the event, but its geometry is already the new
        // one. A change of height alone leaves the bar where it is.
        RebuildGradient();
        if (FBmp.width() != FLastGradientWidth)
            MoveBarToColor(false);
    }
    return brxTTrackBarPanel::eventFilter(AWatched, AEvent);
}

/*
 * Turns the stored level and direction into a painted strip. Both setters store their value and
 * repaint at once. paintEvent converts the level to a signed percentage whose sign picks the side
 * of the bar, then paints background, bar, marks and signs in that order, so the marks stay
 * visible on top of the bar. The colour methods ask the skin manager at each call and keep
 * nothing, so a paint uses the skin and enabled state of that moment.
 */
#include "foundation/widgets/BRXTsExposureMeter.h"

#include "foundation/delphi/DelphiMath.h"
#include "foundation/skin/BRXTsSkinManager.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const BRXTsSkinManager *SkinnedManager()
{
    const BRXTsSkinManager *manager = BRXTsSkinManager::DefaultManager();
    // A missing manager and an unskinned one both give null, so callers need one test.
    return manager && manager->IsSkinned() ? manager : nullptr;
}

int Trunc(double AValue)
{
    return static_cast<int>(delphi::Trunc(AValue));
}

// A filled span with the end points excluded, as lines and rectangles are drawn here.
void Fill(QPainter &APainter, int ALeft, int ATop, int ARight, int ABottom, const QColor &AColor)
{
    // Empty or inverted spans draw nothing: a strip 12 pixels high has no room for half EV marks.
    if (ARight > ALeft && ABottom > ATop)
        APainter.fillRect(QRect(ALeft, ATop, ARight - ALeft, ABottom - ATop), AColor);
}

} // namespace

BRXTsExposureMeter::BRXTsExposureMeter(QWidget *AParent) : TsPanel(AParent)
{
    // Qt no longer clears the background first, so paintEvent must cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BRXTsExposureMeter::SetExposureMeterDirection(int ADirection)
{
    FExposureMeterDirection = ADirection;
    repaint();
}

void BRXTsExposureMeter::SetExposureStatusValue(double AValue)
{
    FExposureStatusValue = AValue;
    repaint();
}

QColor BRXTsExposureMeter::BackgroundColor() const
{
    const BRXTsSkinManager *manager = SkinnedManager();
    if (!manager)
        return Qt::black;
    const delphi::TColor edit = manager->brxColorProfile()->FColEditBG;
    if (isEnabled())
        return delphi::ColorToQColor(edit);
    return delphi::ColorToQColor(brxTColorProfile::BlendColors(edit, manager->SkinColors().Palette()[brxTPaletteColor::pcMainColor], 0.4));
}

QColor BRXTsExposureMeter::BarColor() const
{
    const BRXTsSkinManager *manager = SkinnedManager();
    if (!manager)
        return Qt::white;
    const delphi::TColor text = manager->SkinColors().Palette()[brxTPaletteColor::pcEditText];
    if (isEnabled())
        return delphi::ColorToQColor(text);
    // While disabled, BackgroundColor is already the faded one, so the bar fades towards what is
    // really behind it.
    return delphi::ColorToQColor(brxTColorProfile::BlendColors(delphi::QColorToColor(BackgroundColor()), text, 0.7));
}

QColor BRXTsExposureMeter::MarkColor() const
{
    const QColor background = BackgroundColor();
    const QColor bar = BarColor();
    // The weights add up to 256, which keeps each channel within 0..255: black and white give 129
    // * 255 / 256 = 128.
    const auto mix = [](int ABackground, int ABar) { return (127 * ABackground + 129 * ABar) / 256; };
    return QColor(mix(background.red(), bar.red()), mix(background.green(), bar.green()), mix(background.blue(), bar.blue()));
}

void BRXTsExposureMeter::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    // A negative result fills to the right of the centre, so direction 1 flips the sign to make
    // positive levels grow rightwards.
    double v = FExposureMeterDirection == 1 ? -FExposureStatusValue : FExposureStatusValue;
    v = std::clamp(v, -MaxEV, MaxEV);
    const double a = v * PercentPerEV;
    const int n = Trunc(a);
    const QColor background = BackgroundColor();
    const QColor bar = BarColor();
    const QColor mark = MarkColor();

    QPainter painter(this);
    painter.fillRect(rect(), background);

    const int c = Trunc(w / 2.0);
    // With direction 1, +1 EV and a width of 240, a is -33.3 and n is -33: the bar runs from 120
    // to 120 + 39 + 2 = 161. A level of 0.3 EV gives 9.99 and still shows the centre block.
    if (a <= -10)
        Fill(painter, c, 1, c + Trunc(std::abs(n) / 100.0 * w / 2.0) + 2, h - 1, bar);
    else if (a >= 10)
        Fill(painter, c - Trunc(n / 100.0 * w / 2.0) - 2, 1, c, h - 1, bar);
    else
        Fill(painter, c - CentreHalfWidth, 3, c + CentreHalfWidth, h - 3, bar);

    // Whole EV marks, then half EV marks between them.
    const double sixth = w / 6.0;
    // At width 240 these fall on 40, 80, 120, 160 and 200; the outer 3 EV points are the strip's
    // edges and get no mark.
    for (int i = 1; i <= 5; ++i)
        Fill(painter, Trunc(sixth * i), 2, Trunc(sixth * i) + 1, h - 2, mark);
    for (int i = 0; i <= 5; ++i) {
        const int x = Trunc(sixth * i) + Trunc(sixth / 2);
        Fill(painter, x, 6, x + 1, h - 6, mark);
    }

    // A minus and a plus, two pixels thick, around the middle row.
    const int m = Trunc(h / 2.0);
    const auto minus = [&](int ALeft, int ARight) { Fill(painter, ALeft, m - 1, ARight, m + 1, mark); };
    const auto plus = [&](int ALeft, int ARight, int AUpright) {
        minus(ALeft, ARight);
        Fill(painter, AUpright, m - 5, AUpright + 2, m + 5, mark);
    };
    if (FExposureMeterDirection == 1) {
        minus(6, 14);
        plus(w - 16, w - 6, w - 11);
    } else {
        plus(6, 16, 10);
        minus(w - 16, w - 6);
    }
}

#include "tests/support/report/PreviewPageProbe.h"

#include <cmath>

namespace vtest {

namespace {

bool White(const QImage &AImage, int AX, int AY)
{
    return AImage.rect().contains(AX, AY) && AImage.pixel(AX, AY) == qRgb(255, 255, 255);
}

} // namespace

// Only the page is pure white: the view around it is grey and its margins are blank. The
// middle row's first and last white pixels are the page's sides; a column just inside the
// left side runs white from the page's top to its bottom.
PreviewPageProbe::PreviewPageProbe(const QImage &AShot, const QSizeF &APaper, double AMarginLeft)
{
    const int y = AShot.height() / 2;
    int left = 0;
    while (left < AShot.width() && !White(AShot, left, y))
        ++left;
    int right = AShot.width() - 1;
    while (right > left && !White(AShot, right, y))
        --right;
    if (right - left < 10)
        return;
    FPerMm = (right - left + 1) / APaper.width();
    const int column = left + static_cast<int>(AMarginLeft * FPerMm / 2);
    int top = y;
    while (White(AShot, column, top - 1))
        --top;
    int bottom = y;
    while (White(AShot, column, bottom + 1))
        ++bottom;
    FPage = QRect(left, top, right - left + 1, bottom - top + 1);
}

QPoint PreviewPageProbe::At(double AX, double AY) const
{
    if (!FPage)
        return {-1, -1};
    return {FPage->left() + static_cast<int>(AX * FPerMm), FPage->top() + static_cast<int>(AY * FPerMm)};
}

} // namespace vtest

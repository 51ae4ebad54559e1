#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSizeF>

#include <optional>

namespace vtest {

// Finds the page a report preview shows in a screenshot, so a test can look at the pixel
// where the template puts something, whatever the zoom.
class PreviewPageProbe
{
public:
    // Looks for the white page around the middle of AShot. APaper is the page's size in
    // millimetres; AMarginLeft a distance from the page's left edge (in millimetres) that
    // the template leaves blank from top to bottom.
    PreviewPageProbe(const QImage &AShot, const QSizeF &APaper, double AMarginLeft);

    // The page in the screenshot; nothing when no page is seen.
    std::optional<QRect> Page() const { return FPage; }
    // The screenshot pixel of a point on the page, in millimetres from its top left.
    QPoint At(double AX, double AY) const;

private:
    std::optional<QRect> FPage;
    double FPerMm = 0;
};

} // namespace vtest

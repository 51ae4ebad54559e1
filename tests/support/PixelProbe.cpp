/*
 * Turns a painted widget into an image and compares its pixels with expected colours; PixelIs and
 * CountPixels both decide through ColorNear, so a tolerance means the same in both.
 */
#include "tests/support/PixelProbe.h"

#include <QCoreApplication>
#include <QWidget>

#include <cstdlib>

namespace vtest {

QImage GrabWidget(QWidget *AWidget)
{
    if (!AWidget->isVisible())
        AWidget->show();
    // Showing a widget leaves events in the queue; they are handled before the grab.
    QCoreApplication::processEvents();
    return AWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool ColorNear(const QColor &AActual, const QColor &AExpected, int ATolerance)
{
    // Each channel is judged alone: at tolerance 10, (100, 100, 100) matches (110, 90, 100) but
    // not (111, 100, 100).
    return std::abs(AActual.red() - AExpected.red()) <= ATolerance
        && std::abs(AActual.green() - AExpected.green()) <= ATolerance
        && std::abs(AActual.blue() - AExpected.blue()) <= ATolerance;
}

::testing::AssertionResult PixelIs(const QImage &AImage, const QPoint &APoint, const QColor &AExpected,
                                   int ATolerance)
{
    // Outside the image pixelColor() returns an invalid colour, whose channels read as black and
    // could match.
    if (!AImage.rect().contains(APoint))
        return ::testing::AssertionFailure() << "point (" << APoint.x() << ", " << APoint.y()
                                             << ") lies outside the " << AImage.width() << "x"
                                             << AImage.height() << " image";
    const QColor actual = AImage.pixelColor(APoint);
    if (ColorNear(actual, AExpected, ATolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "pixel (" << APoint.x() << ", " << APoint.y() << ") is " << actual.name().toStdString()
        << ", expected " << AExpected.name().toStdString() << " within " << ATolerance;
}

int CountPixels(const QImage &AImage, const QRect &ARect, const QColor &AColour, int ATolerance)
{
    // Without overlap the area is empty, its right edge left of its left edge, so the loops count
    // 0.
    const QRect area = ARect.intersected(AImage.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ColorNear(AImage.pixelColor(x, y), AColour, ATolerance))
                ++count;
    return count;
}

} // namespace vtest

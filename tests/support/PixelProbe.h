#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

class QWidget;

namespace vtest {

// Screenshot checks: every window test grabs what the widget really painted and looks at
// a few pixels, so a control that exists but draws wrongly still fails.

// Shows the widget if it is hidden, lets pending paints run and grabs it as 32-bit RGB.
QImage GrabWidget(QWidget *AWidget);

// Whether two colours differ by at most ATolerance in each of red, green and blue.
bool ColorNear(const QColor &AActual, const QColor &AExpected, int ATolerance);

// Checks the pixel at APoint against AExpected (red, green, blue; alpha ignored). The
// failure message names the point and both colours, so a screenshot need not be opened.
::testing::AssertionResult PixelIs(const QImage &AImage, const QPoint &APoint, const QColor &AExpected,
                                   int ATolerance = 0);

// Counts the pixels of ARect (clipped to the image) within ATolerance of AColour.
int CountPixels(const QImage &AImage, const QRect &ARect, const QColor &AColour, int ATolerance = 0);

} // namespace vtest

#pragma once

#include "camera/debuglog/brxTCamLogRows.h"

#include <QColor>
#include <QRect>

class QPainter;

// Draws one row of the command stack: the row's background, the id ("--" for an event)
// at 4 pixels, the status square at 55 to 65 and the text at 70, or at 90 inside a batch.
class brxTCamLogRowPainter
{
public:
    static constexpr int BaseRowHeight = 18;
    static constexpr int FontPointSize = 10;
    static constexpr int LeadX = 4;
    static constexpr int MarkLeft = 55;
    static constexpr int MarkRight = 65; // exclusive
    static constexpr int TextX = 70;
    static constexpr int BatchTextX = 90;

    struct TColors
    {
        QColor FRow;
        QColor FText;
    };

    // 18 pixels scaled by the screen's pixel density over 96, never less than 18.
    static int RowHeight(int ALogicalDpi);
    static QColor MarkColor(brxTCamLogRows::TMark AMark);
    static void Paint(QPainter &APainter, const QRect &ARow, const brxTCamLogItem &AItem, bool AInBatch,
                      const TColors &AColors);
};

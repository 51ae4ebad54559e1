/*
 * Places a title at the left margin, centred vertically, and after it a thin line whose length is
 * FPosition percent of the free width. The constructor, SetPosition and resizes lead to
 * LayoutTitle, which lets ReDraw and PaintTitle restyle the title before it measures it.
 */
#include "foundation/widgets/brxTDivider.h"

#include "foundation/delphi/DelphiMath.h"
#include "foundation/widgets/TShape.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/brxTTextColor.h"

#include <algorithm>

brxTDivider::brxTDivider(QWidget *AParent) : brxTTitledLinePanel(AParent)
{
    FTitle = new TsLabel(QStringLiteral("brxTDivider1"), this);
    Attach(FTitle, new TShape(this));
    LayoutTitle();
}

void brxTDivider::SetPosition(int APercent)
{
    FPosition = APercent;
    LayoutTitle();
}

void brxTDivider::PaintTitle(std::optional<QColor> AColor)
{
    FTitle->setFont(font());
    brxTTextColor::Apply(FTitle, AColor);
}

void brxTDivider::LayoutTitle()
{
    // PaintTitle may change the font here, so this comes before adjustSize; otherwise the title
    // would keep its old size.
    ReDraw();
    FTitle->adjustSize();
    const int middle = static_cast<int>(delphi::Trunc(height() / 2.0));
    const int titleHeight = FTitle->height();
    FTitle->move(TitleLeftMargin(), middle - static_cast<int>(delphi::Trunc(titleHeight / 2.0)));
    const int lineLeft = FTitle->x() + FTitle->width() + 4;
    // At width 200 and lineLeft 58, 138 pixels are free and 50 percent gives 69; a negative result
    // becomes 0 below.
    const int lineWidth = static_cast<int>(delphi::Trunc(FPosition / 100.0 * (width() - lineLeft - 4)));
    FBevel->setGeometry(lineLeft, middle + static_cast<int>(delphi::Trunc(titleHeight / 5.0)), std::max(0, lineWidth), 2);
}

void brxTDivider::resizeEvent(QResizeEvent *AEvent)
{
    brxTTitledLinePanel::resizeEvent(AEvent);
    LayoutTitle();
}

/*
 * Stacks controls in a plain child widget below the header and sets that widget's geometry by
 * hand. PlaceContent has to run before Adjust, which measures the bottom edges of the section's
 * children. Later changes inside the column arrive as layout requests and take the same two steps.
 */
#include "foundation/widgets/brxTCollapsibleColumn.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

brxTCollapsibleColumn::brxTCollapsibleColumn(QWidget *AParent)
    : brxTCollapsibleContainer(AParent), FContent(new QWidget(this)), FColumn(new QVBoxLayout(FContent))
{
    FContent->setObjectName(QStringLiteral("Content1"));
    FColumn->setContentsMargins(0, 0, 0, 0);
    FColumn->setSpacing(ControlSpacing);
    // The layout must not impose size limits on FContent, as PlaceContent alone decides its size.
    FColumn->setSizeConstraint(QLayout::SetNoConstraint);
    PlaceContent();
    Loaded();
    FContent->installEventFilter(this);
}

void brxTCollapsibleColumn::AddControl(QWidget *AControl)
{
    FColumn->addWidget(AControl, 0, Qt::AlignTop);
    PlaceContent();
    Adjust();
}

void brxTCollapsibleColumn::PlaceContent()
{
    const int top = HeaderHeight() + ContentMargin / 2;
    const int width = std::max(0, this->width() - 2 * ContentMargin);
    // The column is laid out at once, so the section's height is right before it is shown.
    const int height = FColumn->count() == 0 ? 0 : FColumn->sizeHint().height();
    FContent->setGeometry(ContentMargin, top, width, height);
    FColumn->setGeometry(QRect(0, 0, width, height));
}

void brxTCollapsibleColumn::resizeEvent(QResizeEvent *AEvent)
{
    brxTCollapsibleContainer::resizeEvent(AEvent);
    PlaceContent();
}

bool brxTCollapsibleColumn::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    const bool handled = brxTCollapsibleContainer::eventFilter(AWatched, AEvent);
    // A section nested in the column has FContent as its parent, so its own Adjust cannot reach
    // this one; the layout request does. Comparing heights first avoids needless repeats.
    if (AWatched == FContent && AEvent->type() == QEvent::LayoutRequest &&
        FColumn->sizeHint().height() != FContent->height()) {
        PlaceContent();
        Adjust();
    }
    return handled;
}

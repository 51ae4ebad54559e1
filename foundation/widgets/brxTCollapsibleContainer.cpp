/*
 * Folds a titled section by hiding its content and fixing its height, and lets the user drag that
 * height when allowed. State changes such as SetCollapsed store a field and call Adjust, which
 * folds or unfolds the content, picks the height and passes the change on to a directly enclosing
 * section. The fixed height causes a resize, and resizeEvent then lays out the header and grip
 * again without calling Adjust, so the two do not loop. FOriginalHeight carries the dragged height
 * between grip events and Adjust.
 */
#include "foundation/widgets/brxTCollapsibleContainer.h"

#include "foundation/delphi/DelphiMath.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TShape.h"
#include "foundation/widgets/TsWebLabel.h"
#include "foundation/widgets/brxTWidgetScale.h"

#include <QEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {

constexpr int TitleTop = 2;
constexpr int LineHeight = 2;

} // namespace

brxTCollapsibleContainer::brxTCollapsibleContainer(QWidget *AParent) : brxTTitledLinePanel(AParent)
{
    FOriginalHeight = height();
    FHeader = new QWidget(this);
    FHeader->setObjectName(QStringLiteral("Header1"));
    FHeader->setGeometry(0, 0, width(), 30);
    FTitle = new TsWebLabel(QStringLiteral("brxTCollapsibleContainer"), FHeader);
    Attach(FTitle, new TShape(FHeader));
    FTitle->SetHoverUnderline(true);
    FTitle->move(TitleLeftMargin(), TitleTop);
    connect(FTitle, &TsWebLabel::clicked, this, [this] { SetCollapsed(!FCollapsed); });

    FResizer = new QWidget(this);
    FResizer->setObjectName(QStringLiteral("Resizer1"));
    FResizer->setAttribute(Qt::WA_StyledBackground);
    FResizer->setAttribute(Qt::WA_Hover);
    FResizer->installEventFilter(this);
    // LayoutTitle also places the grip, so it can run only once FResizer exists.
    LayoutTitle();
}

void brxTCollapsibleContainer::SetCollapsed(bool ACollapsed)
{
    FCollapsed = ACollapsed;
    Adjust();
}

void brxTCollapsibleContainer::SetCollapsedTopMargin(int AMargin)
{
    FCollapsedTopMargin = AMargin;
    Adjust();
}

void brxTCollapsibleContainer::SetCollapsedBottomMargin(int AMargin)
{
    FCollapsedBottomMargin = AMargin;
    Adjust();
}

int brxTCollapsibleContainer::HeaderHeight() const
{
    return brxTWidgetScale::PickForDpiLevel(6, 13, 20) + FTitle->height();
}

void brxTCollapsibleContainer::PaintTitle(std::optional<QColor> AColor)
{
    // Only family and size are copied onto the title's own font, so an underline set while it is
    // hovered survives.
    QFont titleFont = FTitle->font();
    titleFont.setFamily(font().family());
    // A font sized in points reports a pixel size of -1, so the size is copied in whichever unit
    // the section's font uses.
    if (font().pixelSize() > 0)
        titleFont.setPixelSize(font().pixelSize());
    else
        titleFont.setPointSizeF(font().pointSizeF());
    FTitle->setFont(titleFont);
    FTitle->SetNormalColor(AColor);
    FTitle->SetHoverColor(AColor);
}

void brxTCollapsibleContainer::LayoutTitle()
{
    ReDraw();
    FTitle->move(TitleLeftMargin(), FTitle->y());
    // The title takes its new size first, because the header's height and the line's left end are
    // both derived from it.
    FTitle->adjustSize();
    const int header = HeaderHeight();
    FHeader->setGeometry(0, 0, width(), header);
    const int lineLeft = FTitle->x() + FTitle->width() + 4;
    FBevel->setGeometry(lineLeft, static_cast<int>(delphi::Trunc(header / 2.0)), std::max(0, FHeader->width() - lineLeft - 4),
                        LineHeight);
    PlaceResizer();
}

void brxTCollapsibleContainer::PlaceResizer()
{
    const int grip = brxTWidgetScale::PickForDpiLevel(9, 6, 9);
    FResizer->setGeometry(0, height() - grip, width(), grip);
    FResizer->raise();
}

int brxTCollapsibleContainer::LowestChildBottom() const
{
    int lowest = 0;
    for (QObject *child : children()) {
        const auto *control = qobject_cast<QWidget *>(child);
        // The grip sits at the section's bottom edge; counting it would make the height depend on
        // itself. Child windows such as dialogs take no room in the section.
        if (control && control != FResizer && !control->isWindow())
            lowest = std::max(lowest, control->y() + control->height());
    }
    return lowest;
}

void brxTCollapsibleContainer::SetHeight(int AHeight)
{
    // A fixed height also keeps a surrounding layout from stretching or squeezing the section.
    setFixedHeight(std::max(0, AHeight));
}

void brxTCollapsibleContainer::FoldContent(bool AFolded)
{
    if (AFolded == FContentFolded)
        return;
    FContentFolded = AFolded;
    if (!AFolded) {
        // The list is emptied before anything is shown, so the next fold starts afresh. A control
        // deleted while folded has become null in its QPointer and is skipped.
        for (const QPointer<QWidget> &control : std::exchange(FFoldedAway, {}))
            if (control)
                control->show();
        return;
    }
    // Only what is shown now is hidden, and only that comes back: a control its owner
    // hid stays hidden when the section opens again.
    for (QObject *child : children()) {
        auto *control = qobject_cast<QWidget *>(child);
        // isHidden tells whether the control itself was hidden. isVisible would also be false
        // while the section is not yet on screen, and the content would then be missed.
        if (control && control != FHeader && control != FResizer && !control->isWindow() && !control->isHidden()) {
            FFoldedAway.push_back(control);
            control->hide();
        }
    }
}

void brxTCollapsibleContainer::Adjust()
{
    const int pick = brxTWidgetScale::PickForDpiLevel(1, 2, 3);
    // Folded, the margin below the title bar stays empty: the content is not cut through.
    FoldContent(FCollapsible && FCollapsed);
    if (FCollapsible && FCollapsed) {
        // With a title at y 2 and 16 high, and picks of 6 and 1, HeaderHeight is 22 and the folded
        // height is 2 + 22 - 1 + 10 = 33.
        SetHeight(FTitle->y() + HeaderHeight() - pick + FCollapsedTopMargin);
    } else if (FAllowVResize) {
        FOriginalHeight = std::max(FOriginalHeight, FMinHeight);
        SetHeight(FOriginalHeight);
    } else if (FCollapsible) {
        SetHeight(pick + LowestChildBottom() + FCollapsedBottomMargin);
    } else {
        SetHeight(LowestChildBottom() + FCollapsedBottomMargin);
    }
    // Runs after this section has its new height, since the outer one measures it. The outer
    // Adjust does the same for its own parent, so the change climbs through directly nested
    // sections.
    if (auto *outer = qobject_cast<brxTCollapsibleContainer *>(parentWidget()))
        outer->Adjust();
    if (FCollapsible) {
        FSizeRect = geometry();
        if (FOnCollapseChanged)
            FOnCollapseChanged(this);
    }
}

void brxTCollapsibleContainer::Loaded()
{
    // The header must have its final size before Adjust measures it among the children.
    LayoutTitle();
    Adjust();
}

void brxTCollapsibleContainer::resizeEvent(QResizeEvent *AEvent)
{
    brxTTitledLinePanel::resizeEvent(AEvent);
    LayoutTitle();
}

bool brxTCollapsibleContainer::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FResizer)
        GripEvent(AEvent);
    return brxTTitledLinePanel::eventFilter(AWatched, AEvent);
}

void brxTCollapsibleContainer::GripEvent(QEvent *AEvent)
{
    const QEvent::Type type = AEvent->type();
    // Leaving and letting go always end what the grip started.
    if (!GripActive() && type != QEvent::Leave && type != QEvent::MouseButtonRelease)
        return;
    switch (type) {
    case QEvent::Enter:
        BRXTsSkinManager::SetSkinSection(FResizer, QStringLiteral("SCROLLSLIDERV"));
        FResizer->setCursor(Qt::SplitVCursor);
        break;
    case QEvent::Leave:
        BRXTsSkinManager::SetSkinSection(FResizer, QString());
        FResizer->unsetCursor();
        break;
    case QEvent::MouseButtonPress:
        FResizing = true;
        // FOriginalHeight and FLastY stay fixed during the drag, so moves are measured from the
        // press and rounding does not add up. Pressed at y 500 with a height of 200, a move to 540
        // gives 240, and one to 300 gives 0, raised to the default FMinHeight of 100. Global
        // positions are used because the grip moves along with the bottom edge.
        FOriginalHeight = height();
        FLastY = qRound(static_cast<QMouseEvent *>(AEvent)->globalPosition().y());
        break;
    case QEvent::MouseMove:
        if (FResizing)
            SetHeight(std::max(FMinHeight, FOriginalHeight + qRound(static_cast<QMouseEvent *>(AEvent)->globalPosition().y()) - FLastY));
        break;
    case QEvent::MouseButtonRelease:
        // The height reached is kept for the next Adjust; a release without a press on the grip
        // leaves it alone.
        if (FResizing)
            FOriginalHeight = height();
        FResizing = false;
        break;
    default:
        break;
    }
}

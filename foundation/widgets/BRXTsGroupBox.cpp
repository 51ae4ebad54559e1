/*
 * Folds the box by hiding its children and fixing its height, and unfolds it from what was saved
 * at the fold. A press on the caption band reaches SetExpanded through mousePressEvent, while
 * pointer moves and leaving set the hot state that paintEvent reads.
 */
#include "foundation/widgets/BRXTsGroupBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>

BRXTsGroupBox::BRXTsGroupBox(QWidget *AParent) : TsGroupBox(AParent)
{}

BRXTsGroupBox::BRXTsGroupBox(const QString &ATitle, QWidget *AParent) : TsGroupBox(ATitle, AParent)
{}

void BRXTsGroupBox::SetExpandable(bool AExpandable)
{
    FExpandable = AExpandable;
    // Without tracking Qt reports moves only while a button is held, and the caption would not
    // react to hovering.
    setMouseTracking(AExpandable);
    if (!AExpandable)
        SetCaptionHot(false);
}

void BRXTsGroupBox::SetExpanded(bool AExpanded)
{
    if (!FExpandable)
        return;
    if (FFullHeight < 0)
        FFullHeight = height();
    if (AExpanded == FExpanded)
        return;
    FExpanded = AExpanded;
    if (AExpanded) {
        // The list is emptied before the children are shown; a child deleted while folded has
        // become null and is skipped.
        for (const QPointer<QWidget> &child : std::exchange(FFoldedAway, {}))
            if (child)
                child->show();
        // The limits must come back before the resize, which the fixed height of the folded box
        // would otherwise hold down.
        setMinimumHeight(FSavedMinimumHeight);
        setMaximumHeight(FSavedMaximumHeight);
        resize(width(), FFullHeight);
        updateGeometry();
        return;
    }
    FFullHeight = height();
    FSavedMinimumHeight = minimumHeight();
    FSavedMaximumHeight = maximumHeight();
    for (QObject *object : children()) {
        auto *child = qobject_cast<QWidget *>(object);
        // Children hidden already stay off the list, so unfolding does not reveal them. Hidden is
        // tested rather than visible, because children of a window not yet shown are not visible
        // either.
        if (child && !child->isWindow() && !child->isHidden()) {
            child->hide();
            FFoldedAway.append(child);
        }
    }
    // At least the band's height remains, so there is always a place to click for unfolding.
    setFixedHeight(std::max(CaptionBand, CaptionRect().bottom() + 4));
}

QRect BRXTsGroupBox::CaptionRect() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
}

void BRXTsGroupBox::changeEvent(QEvent *AEvent)
{
    TsGroupBox::changeEvent(AEvent);
    // The palette's disabled text colour is the skin's faded label colour: a repaint shows
    // the caption in the colour of the new state.
    if (AEvent->type() == QEvent::EnabledChange)
        update();
}

void BRXTsGroupBox::SetCaptionHot(bool AHot)
{
    // Moves arrive constantly; only a real change touches the cursor and repaints.
    if (AHot == FCaptionHot)
        return;
    FCaptionHot = AHot;
    if (AHot)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void BRXTsGroupBox::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (FExpandable)
        SetCaptionHot(AEvent->position().y() < CaptionBand);
    TsGroupBox::mouseMoveEvent(AEvent);
}

void BRXTsGroupBox::mousePressEvent(QMouseEvent *AEvent)
{
    if (FExpandable && AEvent->position().y() < CaptionBand) {
        SetExpanded(!FExpanded);
        AEvent->accept();
        return;
    }
    TsGroupBox::mousePressEvent(AEvent);
}

void BRXTsGroupBox::leaveEvent(QEvent *AEvent)
{
    SetCaptionHot(false);
    TsGroupBox::leaveEvent(AEvent);
}

void BRXTsGroupBox::paintEvent(QPaintEvent *AEvent)
{
    TsGroupBox::paintEvent(AEvent);
    if (!FCaptionHot || title().isEmpty())
        return;
    // The caption's underline while the pointer is on the band.
    const QRect caption = CaptionRect();
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawLine(caption.left(), caption.bottom(), caption.right(), caption.bottom());
}

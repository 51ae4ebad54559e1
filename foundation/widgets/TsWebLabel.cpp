/*
 * Works out a link label's colour and underline afresh in ApplyLook from stored fields, so the
 * setters and the enter and leave handlers must store their value before they call it.
 */
#include "foundation/widgets/TsWebLabel.h"

#include "foundation/widgets/brxTTextColor.h"

#include <QMouseEvent>

TsWebLabel::TsWebLabel(QWidget *AParent) : QLabel(AParent)
{
    setCursor(Qt::PointingHandCursor);
}

TsWebLabel::TsWebLabel(const QString &AText, QWidget *AParent) : QLabel(AText, AParent)
{
    setCursor(Qt::PointingHandCursor);
}

void TsWebLabel::SetNormalColor(std::optional<QColor> AColor)
{
    FNormalColor = AColor;
    ApplyLook();
}

void TsWebLabel::SetHoverColor(std::optional<QColor> AColor)
{
    FHoverColor = AColor;
    ApplyLook();
}

void TsWebLabel::SetHoverUnderline(bool AUnderline)
{
    FHoverUnderline = AUnderline;
    ApplyLook();
}

void TsWebLabel::enterEvent(QEnterEvent *AEvent)
{
    FHovered = true;
    ApplyLook();
    QLabel::enterEvent(AEvent);
}

void TsWebLabel::leaveEvent(QEvent *AEvent)
{
    FHovered = false;
    ApplyLook();
    QLabel::leaveEvent(AEvent);
}

void TsWebLabel::mouseReleaseEvent(QMouseEvent *AEvent)
{
    QLabel::mouseReleaseEvent(AEvent);
    // Letting go after the pointer was dragged off the label is no click.
    if (AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint()))
        Q_EMIT clicked();
}

void TsWebLabel::ApplyLook()
{
    const bool underline = FHovered && FHoverUnderline;
    if (font().underline() != underline) {
        QFont look = font();
        look.setUnderline(underline);
        setFont(look);
    }
    // With no hover colour set, the normal one stays while the mouse is over the label; if that is
    // empty too, Apply gets the empty value.
    brxTTextColor::Apply(this, FHovered && FHoverColor ? FHoverColor : FNormalColor);
}

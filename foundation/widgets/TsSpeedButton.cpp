/*
 * A flat button that takes no focus when clicked; a right press emits RightPressed and never
 * reaches QToolButton's handling.
 */
#include "foundation/widgets/TsSpeedButton.h"

#include <QMouseEvent>

TsSpeedButton::TsSpeedButton(QWidget *AParent) : QToolButton(AParent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void TsSpeedButton::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() == Qt::RightButton) {
        AEvent->accept();
        Q_EMIT RightPressed();
        return;
    }
    QToolButton::mousePressEvent(AEvent);
}

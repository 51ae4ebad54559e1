#pragma once

#include <QToolButton>

// The skinned speed button: a flat button that reports a press of the right button as
// well, which the own widgets use to store a default.
class TsSpeedButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TsSpeedButton(QWidget *AParent = nullptr);

Q_SIGNALS:
    void RightPressed();

protected:
    void mousePressEvent(QMouseEvent *AEvent) override;
};

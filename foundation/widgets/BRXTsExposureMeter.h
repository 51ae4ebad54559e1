#pragma once

#include "foundation/widgets/TsPanel.h"

// A strip that shows the camera's exposure level on a scale of -3 .. +3 EV: a bar from the
// centre (or a small centre block near 0), marks at every whole and half EV, and a plus
// and a minus at the ends. Direction 1 puts the minus on the left, so a positive level
// grows to the right; any other direction puts the plus on the left. Drawn in the skin's
// edit colours (faded while disabled), black and white without a skin.
class BRXTsExposureMeter : public TsPanel
{
    Q_OBJECT

public:
    static constexpr double MaxEV = 3.0;
    static constexpr double PercentPerEV = 33.3;
    static constexpr int CentreHalfWidth = 12;

    explicit BRXTsExposureMeter(QWidget *AParent = nullptr);

    int ExposureMeterDirection() const { return FExposureMeterDirection; }
    void SetExposureMeterDirection(int ADirection);
    double ExposureStatusValue() const { return FExposureStatusValue; }
    void SetExposureStatusValue(double AValue);

    // Background and bar colour in the current state; marks mix the two.
    QColor BackgroundColor() const;
    QColor BarColor() const;
    QColor MarkColor() const;

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    int FExposureMeterDirection = 0;
    double FExposureStatusValue = 0.0;
};

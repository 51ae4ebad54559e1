#pragma once

#include "foundation/widgets/TsPanel.h"

#include <QTimer>

class QHBoxLayout;
class TsLabel;
class TsSpeedButton;
class TsTrackBar;

// The layout both titled track bars share: a header with a title and a small button (on
// the left or the right, a spacer of the same width on the other side), and a track bar
// below it. The header height, the spacer and button widths and the button's margins
// follow the screen (ScaleToMonitor) and are applied again on every resize; the panel is
// exactly as high as the header and the track bar together.
class brxTTrackBarPanel : public TsPanel
{
    Q_OBJECT

public:
    static constexpr int HeaderBaseSize = 18;

    TsTrackBar *TrackBar() const { return FTrackBar; }
    TsLabel *Title() const { return FTitle; }
    TsSpeedButton *HeaderButton() const { return FHeaderButton; }
    QWidget *Header() const { return FHeader; }

    // Qt::AlignRight puts the button on the right (spacer left); anything else on the left.
    Qt::Alignment HeaderButtonAlignment() const { return FButtonAlignment; }
    void SetHeaderButtonAlignment(Qt::Alignment AAlignment);
    void SetTitleAlignment(Qt::Alignment AAlignment);
    // The button's hint, shown only while AShow is set.
    void SetHeaderButtonHint(const QString &AHint, bool AShow);

    // The flood timer that holds back reports while the bar is dragged: setting the
    // interval stops it.
    int FloodInterval() const { return FFloodInterval; }
    void SetFloodInterval(int AMilliseconds);
    // A report is still due from the flood timer.
    bool FloodPending() const { return FFloodTimer.isActive(); }

protected:
    explicit brxTTrackBarPanel(QWidget *AParent);

    void ApplyScaledSizes();
    void resizeEvent(QResizeEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;

    virtual void HeaderButtonClicked() = 0;
    virtual void HeaderButtonRightPressed() = 0;
    // The flood timer ran out: it is stopped, and the latest value is due.
    virtual void FloodTick() = 0;

    QWidget *FHeader;
    QWidget *FHeaderSpacer;
    QWidget *FHeaderButtonHolder;
    TsSpeedButton *FHeaderButton;
    TsLabel *FTitle;
    TsTrackBar *FTrackBar;
    QTimer FFloodTimer;
    int FFloodInterval = 33;

private:
    void ArrangeHeader();

    QHBoxLayout *FHeaderLayout;
    QHBoxLayout *FHolderLayout;
    Qt::Alignment FButtonAlignment = Qt::AlignLeft;
};

/*
 * Builds the header (button, title, spacer) above a slider and owns the flood timer, while the
 * derived class supplies the reactions through HeaderButtonClicked, HeaderButtonRightPressed and
 * FloodTick. ArrangeHeader decides the order of the header's parts and ApplyScaledSizes their
 * sizes and the panel's fixed height. Both need the widgets to exist, so the constructor calls
 * them last.
 */
#include "foundation/widgets/brxTTrackBarPanel.h"

#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "foundation/widgets/TsTrackBar.h"
#include "foundation/widgets/brxTWidgetScale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

brxTTrackBarPanel::brxTTrackBarPanel(QWidget *AParent) : TsPanel(AParent)
{
    setMinimumSize(70, 20);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FHeader = new QWidget(this);
    FHeaderLayout = new QHBoxLayout(FHeader);
    FHeaderLayout->setContentsMargins(12, 0, 10, 0);
    FHeaderLayout->setSpacing(0);
    FHeaderSpacer = new QWidget(FHeader);
    // The holder keeps its width when the button inside it is hidden, so the title does not shift.
    FHeaderButtonHolder = new QWidget(FHeader);
    FHolderLayout = new QHBoxLayout(FHeaderButtonHolder);
    FHeaderButton = new TsSpeedButton(FHeaderButtonHolder);
    FHeaderButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    FHolderLayout->addWidget(FHeaderButton);
    FTitle = new TsLabel(FHeader);
    FTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    FTrackBar = new TsTrackBar(this);
    layout->addWidget(FHeader);
    layout->addWidget(FTrackBar);
    layout->addStretch();

    FFloodTimer.setInterval(FFloodInterval);
    connect(&FFloodTimer, &QTimer::timeout, this, [this] {
        // Stopped before the call, which makes the timer fire once per start and lets a change
        // made inside FloodTick find it inactive and start it again.
        FFloodTimer.stop();
        FloodTick();
    });
    connect(FHeaderButton, &TsSpeedButton::clicked, this, [this] { HeaderButtonClicked(); });
    connect(FHeaderButton, &TsSpeedButton::RightPressed, this, [this] { HeaderButtonRightPressed(); });
    ArrangeHeader();
    ApplyScaledSizes();
}

void brxTTrackBarPanel::SetHeaderButtonAlignment(Qt::Alignment AAlignment)
{
    FButtonAlignment = AAlignment;
    ArrangeHeader();
}

void brxTTrackBarPanel::SetTitleAlignment(Qt::Alignment AAlignment)
{
    // The vertical part of the argument is dropped; the title stays centred in the header's
    // height.
    FTitle->setAlignment((AAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

void brxTTrackBarPanel::SetHeaderButtonHint(const QString &AHint, bool AShow)
{
    FHeaderButton->setToolTip(AShow ? AHint : QString());
}

void brxTTrackBarPanel::SetFloodInterval(int AMilliseconds)
{
    // Ends a running interval without its FloodTick, so the new length applies from the next
    // start.
    FFloodTimer.stop();
    FFloodInterval = AMilliseconds;
    FFloodTimer.setInterval(AMilliseconds);
}

void brxTTrackBarPanel::ArrangeHeader()
{
    // Taken out first so that adding them again sets a new order; on the first call they are not
    // in the layout yet and nothing is removed.
    for (QWidget *part : std::initializer_list<QWidget *>{FHeaderSpacer, FTitle, FHeaderButtonHolder})
        FHeaderLayout->removeWidget(part);
    // Anything but AlignRight puts the button on the left. The spacer goes to the opposite side
    // with the holder's width, which balances the header around a centred title.
    const bool right = FButtonAlignment.testFlag(Qt::AlignRight);
    FHeaderLayout->addWidget(right ? FHeaderSpacer : FHeaderButtonHolder);
    FHeaderLayout->addWidget(FTitle, 1);
    FHeaderLayout->addWidget(right ? FHeaderButtonHolder : FHeaderSpacer);
}

void brxTTrackBarPanel::ApplyScaledSizes()
{
    const int header = brxTWidgetScale::ScaleToMonitor(this, HeaderBaseSize);
    const int margin = brxTWidgetScale::ScaleToMonitor(this, 2);
    FHeader->setFixedHeight(header);
    FHeaderSpacer->setFixedWidth(header);
    FHeaderButtonHolder->setFixedWidth(header);
    FHolderLayout->setContentsMargins(2, margin, 2, margin);
    // The panel is exactly as tall as its two parts: a header of 20 and a bar hint of 24 fix it at
    // 44.
    const int height = header + FTrackBar->sizeHint().height();
    // setFixedHeight can cause another resizeEvent, which leads back here; the test ends that
    // cycle once the height fits.
    if (minimumHeight() != height || maximumHeight() != height)
        setFixedHeight(height);
}

void brxTTrackBarPanel::resizeEvent(QResizeEvent *AEvent)
{
    TsPanel::resizeEvent(AEvent);
    ApplyScaledSizes();
}

void brxTTrackBarPanel::changeEvent(QEvent *AEvent)
{
    TsPanel::changeEvent(AEvent);
    if (AEvent->type() == QEvent::EnabledChange)
        update();
}

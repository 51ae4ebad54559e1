/*
 * Stacks a title button above a content widget and turns the collapsed and fill flags into height
 * limits. Each change of state, height or fill ends in ApplyHeight, the one place that sets those
 * limits.
 */
#include "catalogue/browser/brxTRollOutPanel.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <QtGlobal>

brxTRollOutPanel::brxTRollOutPanel(const QString &ACaption, QWidget *AParent)
    : QWidget(AParent), FTitleBar(new QToolButton(this)), FContent(new QWidget(this))
{
    FTitleBar->setObjectName(QStringLiteral("TitleBar"));
    FTitleBar->setText(ACaption);
    FTitleBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FTitleBar->setArrowType(Qt::DownArrow);
    FTitleBar->setAutoRaise(true);
    FTitleBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(FTitleBar, &QToolButton::clicked, this, [this] { SetCollapsed(!FCollapsed); });

    auto *contentLayout = new QVBoxLayout(FContent);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FTitleBar);
    layout->addWidget(FContent, 1);
    ApplyHeight();
}

int brxTRollOutPanel::TitleHeight() const
{
    return FTitleBar->sizeHint().height();
}

void brxTRollOutPanel::SetCollapsed(bool AValue)
{
    if (FCollapsed == AValue)
        return;
    // Must run before the flag flips: on collapse it picks up the height a splitter has set on the
    // widget directly. Dragged from 130 to 200, the panel stores 200 here and returns to 200;
    // after the flip the old 130 would be read.
    FExpandedHeight = ExpandedHeight();
    FCollapsed = AValue;
    FTitleBar->setArrowType(AValue ? Qt::RightArrow : Qt::DownArrow);
    FContent->setVisible(!AValue);
    ApplyHeight();
    Q_EMIT OnStateChanged(AValue);
}

int brxTRollOutPanel::ExpandedHeight() const
{
    // An expanded panel without fill has a fixed height, so its minimum is its real height even
    // before the layout has run.
    return FCollapsed || FFill ? FExpandedHeight : minimumHeight();
}

void brxTRollOutPanel::SetExpandedHeight(int AValue)
{
    // On a collapsed or filling panel the value is only stored, and takes effect once the panel is
    // expanded without fill.
    FExpandedHeight = qMax(TitleHeight(), AValue);
    ApplyHeight();
}

void brxTRollOutPanel::SetFill(bool AValue)
{
    FFill = AValue;
    ApplyHeight();
}

void brxTRollOutPanel::ApplyHeight()
{
    if (FCollapsed) {
        setFixedHeight(TitleHeight());
    } else if (FFill) {
        // Both limits are set again because an earlier setFixedHeight pinned them to one value.
        setMinimumHeight(TitleHeight());
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        setFixedHeight(FExpandedHeight);
    }
}

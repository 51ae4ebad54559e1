/*
 * Holds the title text, margin, hint and skin link for panels that show a title with a line, and
 * leaves placement and title painting to the derived LayoutTitle and PaintTitle. A derived
 * constructor must call Attach before the title setters or ReDraw are used, since these
 * dereference the label and the line, which start as null.
 */
#include "foundation/widgets/brxTTitledLinePanel.h"

#include "foundation/widgets/TShape.h"

#include <QEvent>
#include <QLabel>

brxTTitledLinePanel::brxTTitledLinePanel(QWidget *AParent) : TsPanel(AParent)
{
    setContentsMargins(0, 0, 0, 0);
    resize(200, 150);
}

void brxTTitledLinePanel::Attach(QLabel *ATitle, TShape *ALine)
{
    FTitleLabel = ATitle;
    FBevel = ALine;
    FBevel->setObjectName(QStringLiteral("Bevel1"));
    FTitleLabel->setObjectName(QStringLiteral("FTitle1"));
    FTitleLabel->setWordWrap(false);
    FTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

brxTTitledLinePanel::~brxTTitledLinePanel() = default;

void brxTTitledLinePanel::SetTitleText(const QString &AText)
{
    FTitleText = AText;
    FTitleLabel->setText(AText);
    LayoutTitle();
}

void brxTTitledLinePanel::SetTitleLeftMargin(int AMargin)
{
    FTitleLeftMargin = AMargin;
    LayoutTitle();
}

void brxTTitledLinePanel::SetShowHintEx(bool AShow)
{
    FShowHintEx = AShow;
    // FHintEx is kept while hidden, so showing it again needs no new text.
    FTitleLabel->setToolTip(FShowHintEx ? FHintEx : QString());
}

void brxTTitledLinePanel::SetHintEx(const QString &AHint)
{
    FHintEx = AHint;
    FTitleLabel->setToolTip(FShowHintEx ? FHintEx : QString());
}

void brxTTitledLinePanel::SetSkinManager(BRXTsSkinManager *AManager)
{
    FSkinManager.Set(AManager);
    if (AManager)
        ReDraw();
}

void brxTTitledLinePanel::ReDraw()
{
    // The line is coloured even without a manager, where LineColor yields none; the title is
    // painted only when a manager is set.
    FBevel->SetBrushColor(FSkinManager.LineColor(this));
    if (!FSkinManager.Get())
        return;
    PaintTitle(FSkinManager.LabelColor(this, isEnabled()));
    FTitleLabel->update();
}

void brxTTitledLinePanel::changeEvent(QEvent *AEvent)
{
    TsPanel::changeEvent(AEvent);
    // The label colour depends on isEnabled, so it is computed afresh when that state changes.
    if (AEvent->type() == QEvent::EnabledChange && FSkinManager.Get())
        ReDraw();
}

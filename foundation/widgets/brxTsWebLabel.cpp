/*
 * Keeps a link label's normal and hover colours equal to the skin's label colour, reading it again
 * when a manager is set, the skin changes or the label is enabled or disabled.
 */
#include "foundation/widgets/brxTsWebLabel.h"

#include <QEvent>

brxTsWebLabel::brxTsWebLabel(QWidget *AParent) : brxTsWebLabel(QString(), AParent)
{}

brxTsWebLabel::brxTsWebLabel(const QString &AText, QWidget *AParent) : TsWebLabel(AText, AParent)
{
    resize(200, 22);
}

brxTsWebLabel::~brxTsWebLabel() = default;

void brxTsWebLabel::SetSkinManager(BRXTsSkinManager *AManager)
{
    FSkinManager.Set(AManager);
    if (AManager)
        ReDraw();
}

void brxTsWebLabel::ReDraw()
{
    const std::optional<QColor> label = FSkinManager.LabelColor(this, isEnabled());
    SetNormalColor(label);
    SetHoverColor(label);
    update();
}

void brxTsWebLabel::changeEvent(QEvent *AEvent)
{
    TsWebLabel::changeEvent(AEvent);
    // Without a manager the present colours stay.
    if (AEvent->type() == QEvent::EnabledChange && FSkinManager.Get())
        ReDraw();
}

/*
 * Recolours only the WindowText role, working on a copy of the current palette so that its other
 * colours carry over.
 */
#include "foundation/widgets/brxTTextColor.h"

#include <QPalette>
#include <QWidget>

void brxTTextColor::Apply(QWidget *AWidget, std::optional<QColor> AColor)
{
    if (!AColor) {
        // An empty palette makes the widget inherit again; one without its own palette already
        // does.
        if (AWidget->testAttribute(Qt::WA_SetPalette))
            AWidget->setPalette(QPalette());
        return;
    }
    QPalette colors = AWidget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colors.setColor(group, QPalette::WindowText, *AColor);
    AWidget->setPalette(colors);
}

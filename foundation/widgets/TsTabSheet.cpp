/*
 * Keeps no caption itself: both accessors find the tab control through two parents at each call
 * and use the tab at this page's index.
 */
#include "foundation/widgets/TsTabSheet.h"

#include <QTabWidget>

TsTabSheet::TsTabSheet(QWidget *AParent) : QWidget(AParent)
{}

QTabWidget *TsTabSheet::TabControl() const
{
    const QWidget *stack = parentWidget();
    return stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
}

QString TsTabSheet::Caption() const
{
    const QTabWidget *tabs = TabControl();
    return tabs ? tabs->tabText(tabs->indexOf(this)) : QString();
}

void TsTabSheet::SetCaption(const QString &ACaption)
{
    if (QTabWidget *tabs = TabControl())
        tabs->setTabText(tabs->indexOf(this), ACaption);
}

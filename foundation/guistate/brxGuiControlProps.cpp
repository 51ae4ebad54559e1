/*
 * Reads and sets the enabled, visible and tab-visible flags of a control held only as a QObject.
 * The plain functions ask ActionOf first and WidgetOf second; a QMenu passes both casts, so the
 * other order would set the flags on the popup instead of its entry. The tab functions look for a
 * page with TabWidgetOf and otherwise fall back on the plain visible ones. An object that is
 * neither action nor widget is left alone and reads as false.
 */
#include "foundation/guistate/brxGuiControlProps.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace {

// A menu is shown, hidden and disabled through the action that stands for it in its parent.
QAction *ActionOf(const QObject *AControl)
{
    if (auto *menu = qobject_cast<const QMenu *>(AControl))
        return menu->menuAction();
    return qobject_cast<QAction *>(const_cast<QObject *>(AControl));
}

QWidget *WidgetOf(const QObject *AControl)
{
    return qobject_cast<QWidget *>(const_cast<QObject *>(AControl));
}

// The tab widget that shows a page, with the page's index; null when the widget is no page.
QTabWidget *TabWidgetOf(QWidget *APage, int &AIndex)
{
    // QTabWidget keeps its pages in an inner stacked widget, so the search has to climb past the
    // direct parent.
    for (QWidget *p = APage ? APage->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
            AIndex = tabs->indexOf(APage);
            // A control deeper inside a page also reaches the tab widget but has index -1 there,
            // so it counts as no page.
            return AIndex >= 0 ? tabs : nullptr;
        }
    }
    return nullptr;
}

} // namespace

void SetControlEnabled(QObject *AControl, bool AEnabled)
{
    if (QAction *action = ActionOf(AControl))
        action->setEnabled(AEnabled);
    else if (QWidget *widget = WidgetOf(AControl))
        widget->setEnabled(AEnabled);
}

void SetControlVisible(QObject *AControl, bool AVisible)
{
    if (QAction *action = ActionOf(AControl))
        action->setVisible(AVisible);
    else if (QWidget *widget = WidgetOf(AControl))
        widget->setVisible(AVisible);
}

void SetControlTabVisible(QObject *AControl, bool AVisible)
{
    int index = -1;
    if (QTabWidget *tabs = TabWidgetOf(WidgetOf(AControl), index))
        tabs->setTabVisible(index, AVisible);
    else
        SetControlVisible(AControl, AVisible);
}

bool ControlEnabled(const QObject *AControl)
{
    if (const QAction *action = ActionOf(AControl))
        return action->isEnabled();
    if (const QWidget *widget = WidgetOf(AControl))
        return !widget->testAttribute(Qt::WA_ForceDisabled); // its own flag, not its parent's
    return false;
}

bool ControlVisible(const QObject *AControl)
{
    if (const QAction *action = ActionOf(AControl))
        return action->isVisible();
    if (const QWidget *widget = WidgetOf(AControl))
        return !widget->isHidden();
    return false;
}

bool ControlTabVisible(const QObject *AControl)
{
    int index = -1;
    // A page behind the current one is itself hidden, so only the tab's flag tells whether the tab
    // shows.
    if (const QTabWidget *tabs = TabWidgetOf(WidgetOf(AControl), index))
        return tabs->isTabVisible(index);
    return ControlVisible(AControl);
}

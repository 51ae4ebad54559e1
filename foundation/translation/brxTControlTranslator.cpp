/*
 * Captions are replaced in place: the current text of a title, widget property, buddy label or
 * menu action goes through the function given to the constructor, and the result is written back.
 * A form gets its title first, then its child widgets are walked recursively, with the class table
 * deciding where each widget keeps its text. Menus are walked separately, from action to submenu.
 * The earlier text is not kept, so a second pass hands the function the captions already replaced.
 */
#include "foundation/translation/brxTControlTranslator.h"

#include "foundation/translation/brxTTranslatedClasses.h"
#include "platform/qt/brxObjectTags.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace {

const QString Separator = QStringLiteral("-");

// The label bound to a control: a sibling label whose buddy is the control.
QLabel *BoundLabelOf(QWidget *AControl)
{
    QWidget *parent = AControl->parentWidget();
    if (!parent)
        return nullptr;
    // Only direct children of the same parent are looked at; a buddy label placed in another
    // container is not found and keeps its text.
    const auto labels = parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QLabel *label : labels) {
        if (label->buddy() == AControl)
            return label;
    }
    return nullptr;
}

bool IsForm(const QWidget *AWidget)
{
    // windowType() gives the whole type value, so exact cases are compared. Qt::Tool contains the
    // bits of Qt::Popup, and a bit test would mix the two up.
    switch (AWidget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

} // namespace

brxTControlTranslator::brxTControlTranslator(TTranslate ATranslate) : FTranslate(std::move(ATranslate))
{}

QList<QWidget *> brxTControlTranslator::Forms()
{
    QList<QWidget *> forms;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (IsForm(window))
            forms << window;
    }
    return forms;
}

void brxTControlTranslator::TranslateForm(QWidget *AForm) const
{
    if (!AForm)
        return;
    AForm->setWindowTitle(Text(AForm->windowTitle()));
    TranslateControls(AForm);
}

void brxTControlTranslator::TranslateControl(QWidget *AControl) const
{
    // The name comes from the object's meta object, so a subclass declared without Q_OBJECT is
    // looked up under its nearest base class that has it.
    const auto *entry = brxTTranslatedClasses::Find(AControl->metaObject()->className());
    if (!entry)
        return;
    if (entry->FKind == brxTTranslatedClasses::TTextKind::BoundLabel) {
        if (QLabel *label = BoundLabelOf(AControl))
            label->setText(Text(label->text()));
        return;
    }
    const QVariant caption = AControl->property(entry->FProperty);
    // An invalid value means the widget has no such property; writing it anyway would create a
    // dynamic property on the widget.
    if (caption.isValid())
        AControl->setProperty(entry->FProperty, Text(caption.toString()));
}

void brxTControlTranslator::TranslateControls(QWidget *AParent) const
{
    if (!AParent)
        return;
    const auto children = AParent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child->isWindow())
            continue;
        TranslateControl(child);
        // The child's own caption is done before this test, so a graphic control is still
        // translated but its children are not visited.
        if (!brx::IsGraphicControl(child) &&
            !child->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            TranslateControls(child);
    }
}

void brxTControlTranslator::TranslatePopupMenu(QMenu *AMenu) const
{
    if (!AMenu)
        return;
    const auto items = AMenu->actions();
    for (QAction *item : items) {
        if (!item->isSeparator())
            item->setText(Text(item->text()));
        TranslateMenuItems(item);
    }
}

void brxTControlTranslator::TranslateMenuItems(QAction *AItem) const
{
    const QMenu *menu = AItem ? AItem->menu() : nullptr;
    if (!menu)
        return;
    const auto items = menu->actions();
    for (QAction *item : items) {
        if (item->isSeparator() || item->text() == Separator)
            continue;
        // An item that opens a further menu is a caption the user reads as well.
        item->setText(Text(item->text()));
        TranslateMenuItems(item);
    }
}

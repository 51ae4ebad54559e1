#pragma once

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// Walks windows, controls and pop-up menus and passes their captions through a text
// translation. Which controls have which caption comes from brxTTranslatedClasses.
class brxTControlTranslator
{
public:
    using TTranslate = std::function<QString(const QString &)>;

    explicit brxTControlTranslator(TTranslate ATranslate);

    // The window's caption, then its controls.
    void TranslateForm(QWidget *AForm) const;
    // Each direct child by its class, then, depth first, each child that holds controls of
    // its own. Child windows (dialogs parented to a form) are left to their own turn.
    void TranslateControls(QWidget *AParent) const;
    // Each top-level item, then the items below it.
    void TranslatePopupMenu(QMenu *AMenu) const;
    // The items below AItem; separators and "-" items keep their text.
    void TranslateMenuItems(QAction *AItem) const;

    // The windows of the application that translation walks: every top-level window but
    // pop-ups (menus, combo-box lists) and tool tips.
    static QList<QWidget *> Forms();

private:
    void TranslateControl(QWidget *AControl) const;
    QString Text(const QString &AText) const { return FTranslate(AText); }

    TTranslate FTranslate;
};

#pragma once

#include <QHash>
#include <QString>

#include <span>

class QAction;
class QMenu;
class QWidget;

// One entry of the main window's drop-down menus, in menu order.
struct brxTMainMenuEntry
{
    enum TKind
    {
        Item,      // a plain command
        Check,     // ticks and unticks itself
        Radio,     // one of a group; ticks itself
        Submenu,   // opens the entries whose FMenu names it
        Separator, // a line
    };

    const char *FMenu; // the drop-down or submenu it belongs to
    const char *FName; // the item's name (empty for a separator)
    const char *FCaption;
    TKind FKind = Item;
    int FGroup = 0;       // radio items of one group exclude each other
    int FTag = 0;         // the item's Tag
    int FHelpTopic = -1;  // a help item opens this topic
    bool FVisible = true;
    bool FDeveloper = false; // shown only in the developer mode (Shift held at start)
    bool FChecked = false;   // ticked at start
};

// The menus the title-bar buttons drop down, and every item in them.
class brxTMainMenus
{
public:
    static std::span<const brxTMainMenuEntry> Entries();
    // The drop-down menus in title-bar order.
    static std::span<const char *const> DropDowns();

    // Builds every drop-down and item below AOwner; the drop-downs and submenus go to
    // AMenus, the items (submenus' own entries included) to AItems, each by name.
    static void Build(QWidget *AOwner, QHash<QString, QMenu *> &AMenus, QHash<QString, QAction *> &AItems);
};

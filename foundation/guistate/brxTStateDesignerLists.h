#pragma once

#include <QString>
#include <QStringList>

class BRXTGuiControlList;
class BRXTGuiStorage;

// The list work of the state designer, apart from its window: ordering a rule list by the
// designer's list of state names, finding a control by a search text, and finding stored
// rules whose control no longer exists.
class brxTStateDesignerLists
{
public:
    // Put in front of a stored name that is not a state name; such a name matches nothing.
    static constexpr const char *UnknownMark = "XXXXXX";

    // AUsed ordered by the position of each name in AAvail (compared without regard to
    // case); names missing from AAvail follow, sorted, each marked once with UnknownMark.
    static QStringList FormatList(const QStringList &AAvail, const QStringList &AUsed);

    // The first of AControls whose full name contains the search text (stripped of
    // surrounding blanks, without regard to case); -1 for a text of 3 characters or fewer
    // or when none does.
    static int SearchControls(const QStringList &AControls, const QString &AText);

    // A control's rule is kept under the name the rule table applies it by: window and
    // control ("frmMain.btnBulbCancel", "frameLiveView.btnZoom3"), whatever panels lie
    // between them. A stored line written under a longer full name still belongs to the
    // control it reduces to.
    static QString RuleKey(const QString &AFullName);
    // The first stored line holding the rule of the control AFullName, or -1.
    static int IndexOfRule(const BRXTGuiStorage &AStorage, const QString &AFullName);
    // Whether a managed control has the rule stored under AStoredName.
    static bool IsManaged(const BRXTGuiControlList &AControls, const QString &AStoredName);

    // The stored names of the rules whose control is not among the managed controls.
    static QStringList ListNotInCurrent(const BRXTGuiStorage &AStorage, const BRXTGuiControlList &AControls);

    // A double-click on the available states adds the name to the hide list when the
    // button was pressed right of the list's middle, else to the disable list.
    static bool ClickMeansHide(int ALastX, int AListWidth) { return ALastX > AListWidth / 2; }
};

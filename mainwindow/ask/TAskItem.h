#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// Which "@ASKn" token a field serves; token number n has the id n - 1.
enum class TAskItemID
{
    aidAsk1,
    aidAsk2,
    aidAsk3,
    aidAsk4,
    aidAsk5,
    aidAsk6,
    aidAsk7,
    aidAsk8,
    aidAsk9
};
inline constexpr int AskItemCount = 9;

enum class TAskItemCtlType
{
    aictEdit,
    aictDropdownList,
    aictListBox,
    aictMemo
};

enum class TAskItemCharCase
{
    aiccNone,
    aiccUppercase,
    aiccLowercase,
    aiccPropercase,
    aiccCamelCase
};

// One Ask field: its token, a readable caption and the box on the Ask tab that holds the
// value typed for it. The tab's panel owns the box; the item only points at it.
class TAskItem
{
public:
    TAskItem(TAskItemID AID, const QString &AVal, const QString &ACaption, TAskItemCtlType ACtlType,
             const QString &AIDstr)
        : FID(AID), FCtlType(ACtlType), FCaption(ACaption), FIDstr(AIDstr), FVal(AVal)
    {}

    TAskItemID FID;
    TAskItemCtlType FCtlType;
    QStringList FPickList;
    bool FUppercase = false;
    bool FPicklistSorted = false;
    bool FPickListKeepHistory = false;
    QPointer<QWidget> FCtl;
    QString FCaption;
    QString FIDstr;
    QString FAllowableChars;
    QString FVal;
};

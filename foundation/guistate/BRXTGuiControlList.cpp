#include "foundation/guistate/BRXTGuiControlList.h"

#include "platform/qt/brxObjectTags.h"

#include <algorithm>

namespace {

QString Key(const QString &AFullName)
{
    return AFullName.toCaseFolded();
}

// Tags 1 and 4 (and any other) mark controls that the states must leave alone.
bool IsManagedTag(int ATag)
{
    return ATag == 0 || ATag == 2 || ATag == 3;
}

bool IsManagedLabelClass(const QObject *AObject)
{
    const char *name = AObject->metaObject()->className();
    return qstrcmp(name, "BRXTsLabel") == 0 || qstrcmp(name, "TsLabel") == 0;
}

bool HoldsContent(const QWidget *AQtInnerWidget)
{
    return AQtInnerWidget->inherits("QStackedWidget") ||
           AQtInnerWidget->objectName() == QLatin1String("qt_scrollarea_viewport");
}

} // namespace

void BRXTGuiControlList::Clear()
{
    FItems.clear();
    FFirstIndex.clear();
}

void BRXTGuiControlList::Append(BRXTGuiControl AControl)
{
    const QString key = Key(AControl.FCtlFullName);
    if (!FFirstIndex.contains(key))
        FFirstIndex.insert(key, Count());
    FItems.push_back(std::move(AControl));
}

int BRXTGuiControlList::IndexOf(const QString &AFullName) const
{
    return FFirstIndex.value(Key(AFullName), -1);
}

void BRXTGuiControlList::RemoveByPrefix(const QString &APrefix)
{
    const auto removed = std::remove_if(FItems.begin(), FItems.end(), [&](const BRXTGuiControl &c) {
        return c.FCtlFullName.startsWith(APrefix, Qt::CaseSensitive);
    });
    if (removed == FItems.end())
        return;
    FItems.erase(removed, FItems.end());
    Reindex();
}

void BRXTGuiControlList::Reindex()
{
    FFirstIndex.clear();
    for (int i = Count() - 1; i >= 0; --i)
        FFirstIndex.insert(Key(At(i).FCtlFullName), i);
}

QString BRXTGuiControlList::ChildFullName(const QString &AParentFullName, const QString &AChildName)
{
    QString name = AParentFullName + QLatin1Char('.') + AChildName + QLatin1Char('.');
    name.replace(QLatin1String(".."), QLatin1String("."));
    name.chop(1);
    return name;
}

void BRXTGuiControlList::AddChildren(QWidget *AParent, const QString &AHeirarchy)
{
    if (!AParent)
        return;
    const QObjectList children = AParent->children();
    for (QObject *object : children) {
        auto *child = qobject_cast<QWidget *>(object);
        // Windows of their own (dialogs, pop-up menus) are registered as windows.
        if (!child || child->isWindow())
            continue;
        // Qt's own inner widgets have no counterpart among the controls: a tab widget's
        // page stack and a scroll area's viewport count only for what they hold; the rest
        // (tab bar, scroll bars) are part of their owner.
        if (child->objectName().startsWith(QLatin1String("qt_"))) {
            if (HoldsContent(child))
                AddChildren(child, AHeirarchy);
            continue;
        }
        const QString componentName = brx::ComponentName(child);
        const QString fullName = ChildFullName(AHeirarchy, componentName);
        const bool managedTag = IsManagedTag(brx::Tag(child));
        if (brx::IsGraphicControl(child)) {
            if (managedTag && IsManagedLabelClass(child))
                Append(BRXTGuiControl{fullName, componentName, nullptr, child, nullptr});
            continue;
        }
        if (managedTag)
            Append(BRXTGuiControl{fullName, componentName, child, nullptr, nullptr});
        AddChildren(child, fullName);
    }
}

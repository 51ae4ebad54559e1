/*
 * Keeps the Ask fields as token and item pairs in a vector, looked up by a linear search on the
 * item's id. Adding, removing and reading a value all go through that search, so positions may
 * change freely.
 */
#include "mainwindow/ask/TAskList.h"

#include <QLineEdit>

#include <utility>

QString TAskList::IDToStr(int AID)
{
    // Ids are zero-based: 0 gives "@ASK1", 8 gives "@ASK9", and 9 gives an empty string.
    if (AID < 0 || AID >= AskItemCount)
        return QString();
    return QStringLiteral("@ASK") + QString::number(AID + 1);
}

QString TAskList::IDToStr(TAskItemID AID)
{
    return IDToStr(int(AID));
}

void TAskList::Add(TAskItemID AID, int, const QString &AVal, const QString &ACaption)
{
    if (IndexOf(AID) >= 0)
        return;
    const QString token = IDToStr(AID);
    FList.emplace_back(token, std::make_unique<TAskItem>(AID, AVal, ACaption, TAskItemCtlType::aictEdit, token));
}

void TAskList::Remove(TAskItemID AID)
{
    const int index = IndexOf(AID);
    // Erasing destroys the item and moves later ones down an index.
    if (index >= 0)
        FList.erase(FList.begin() + index);
}

int TAskList::IndexOf(TAskItemID AID) const
{
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (FList[i].second->FID == AID)
            return int(i);
    return -1;
}

QString TAskList::FindIDValue(TAskItemID AID) const
{
    const int index = IndexOf(AID);
    if (index < 0)
        return QString();
    const TAskItem &item = Item(index);
    if (item.FCtlType != TAskItemCtlType::aictEdit)
        return QString();
    // A box already destroyed leaves the QPointer null, so the cast yields null and the result is
    // empty.
    const auto *edit = qobject_cast<const QLineEdit *>(item.FCtl.data());
    return edit ? edit->text() : QString();
}

void TAskList::ExchangePos(int AIndex1, int AIndex2)
{
    if (AIndex1 < 0 || AIndex2 < 0 || AIndex1 >= Count() || AIndex2 >= Count())
        return;
    std::swap(FList[std::size_t(AIndex1)], FList[std::size_t(AIndex2)]);
}

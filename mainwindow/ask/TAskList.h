#pragma once

#include "mainwindow/ask/TAskItem.h"

#include <memory>
#include <vector>

// The Ask fields of the Ask tab in token order, each under its token text ("@ASK1" ..).
// Owns its items.
class TAskList
{
public:
    // "@ASK1" to "@ASK9"; empty for any other id.
    static QString IDToStr(TAskItemID AID);
    static QString IDToStr(int AID);

    void Clear() { FList.clear(); }
    // Appends a text-box field unless one for the id exists; the maximum length is not kept.
    void Add(TAskItemID AID, int AMaxLength, const QString &AVal, const QString &ACaption);
    void Remove(TAskItemID AID);
    int IndexOf(TAskItemID AID) const;
    // The current text of the id's box; empty when there is no such field or it is no text box.
    QString FindIDValue(TAskItemID AID) const;
    void ExchangePos(int AIndex1, int AIndex2);

    int Count() const { return int(FList.size()); }
    TAskItem &Item(int AIndex) const { return *FList.at(std::size_t(AIndex)).second; }
    const QString &Token(int AIndex) const { return FList.at(std::size_t(AIndex)).first; }

    QString FVal;

private:
    std::vector<std::pair<QString, std::unique_ptr<TAskItem>>> FList;
};

/*
 * Resets an object's record and manages the buffer for its children's ids. Prepare comes first,
 * SizeChildren once ulElements is set, and FirstChild after the buffer has been filled.
 */
#include "camera/nikon/RefObj.h"

#include <algorithm>

void RefObj::Prepare(RefObj *AParent, qint32 AID)
{
    pObject = NkMAIDObject{};
    pObject.refClient = AParent ? static_cast<void *>(AParent) : static_cast<void *>(this);
    lMyID = AID;
    pRefParent = AParent;
    pChildren = NkMAIDEnumLONG{};
    FChildIDs.clear();
    ulCapCount = 0;
    pCapArray.clear();
}

void RefObj::SizeChildren()
{
    // Room for every element the module may write, whatever size it gives them.
    const std::size_t bytes =
        std::size_t(pChildren.ulElements) * std::size_t(std::max<qint16>(pChildren.wPhysicalBytes, 4));
    // Rounded up to whole words: 3 elements of 6 bytes make 18 bytes and so 5 words.
    FChildIDs.assign((bytes + sizeof(quint32) - 1) / sizeof(quint32), 0);
    // Set anew each time, because assign may move the buffer.
    pChildren.pData = FChildIDs.data();
}

std::optional<quint32> RefObj::FirstChild() const
{
    if (pChildren.ulElements == 0 || FChildIDs.empty())
        return std::nullopt;
    return FChildIDs.front();
}

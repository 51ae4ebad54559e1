#pragma once

#include "camera/nikon/maid/brxMaidApi.h"

#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <vector>

// One object of the camera module's tree as the driver holds it while it is open: the
// object record the module receives by address, its children's ids and its capability
// table. The module keeps the address of pObject, so a RefObj never moves; pObject comes
// first, so the record's address is the object's address too.
struct RefObj
{
    RefObj() = default;
    RefObj(const RefObj &) = delete;
    RefObj &operator=(const RefObj &) = delete;

    // Makes the record ready to be opened as child AID of AParent: no capabilities, no
    // children, refClient the parent's record (its own for the module, which has none).
    void Prepare(RefObj *AParent, qint32 AID);

    // Sizes the children's element buffer to ulElements and points pChildren at it.
    void SizeChildren();
    // The first child's id; none when there is no child.
    std::optional<quint32> FirstChild() const;

    NkMAIDObject pObject{};
    qint32 lMyID = 0;
    RefObj *pRefParent = nullptr;
    NkMAIDEnumLONG pChildren{};
    quint32 ulCapCount = 0;
    std::vector<NkMAIDCapInfo> pCapArray;
    // The element buffer pChildren points at.
    std::vector<quint32> FChildIDs;
};

static_assert(offsetof(RefObj, pObject) == 0, "the object record opens the RefObj");

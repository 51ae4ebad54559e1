#pragma once

#include <QtGlobal>

// Tags an entry of a result list with the camera's own index or code of that value.
struct brxTResValListAddon
{
    qint32 FValInt = 0;

    bool operator==(const brxTResValListAddon &) const = default;
};

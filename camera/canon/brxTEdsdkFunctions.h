#pragma once

#include "camera/canon/edsdk/brxEdsdkApi.h"

#include <QStringList>

class brxTEdsdkModule;

// The camera library's functions as the Canon driver calls them, each field named FEP and
// the function's name. Bound by name from a module; a slot whose function the module
// lacks stays null.
struct brxTEdsdkFunctions
{
#define BRX_EDSDK_SLOT(name) name##Proc *FEP##name = nullptr;
    BRX_EDSDK_FUNCTIONS(BRX_EDSDK_SLOT)
#undef BRX_EDSDK_SLOT

    // Looks every function up in AModule, in the library's order; gives the names of the
    // functions the module lacks (empty when every slot is bound).
    QStringList Bind(const brxTEdsdkModule &AModule);
    // Empties every slot, so nothing calls into a released library.
    void Clear()
    {
        *this = brxTEdsdkFunctions{};
    }
};

#pragma once

#include "camera/dsusb/brxTSharedLibrary.h"

#include <utility>

// A vendor library's module interface (an abstract class with Symbol and Unload) served
// by a library loaded with the system loader; the drivers' loaders hand these out.
template <class TInterface> class brxTSharedLibraryModule final : public TInterface
{
public:
    explicit brxTSharedLibraryModule(brxTSharedLibrary ALibrary) : FLibrary(std::move(ALibrary)) {}

    void *Symbol(const char *AName) const override { return FLibrary.Symbol(AName); }
    bool Unload() override { return FLibrary.Unload(); }

private:
    brxTSharedLibrary FLibrary;
};

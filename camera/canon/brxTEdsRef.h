#pragma once

#include "camera/canon/brxTEdsdkFunctions.h"

#include <utility>

// A reference the camera library handed out (directory item, stream), given back with
// EdsRelease when the holder goes, whichever way the work ended.
class brxTEdsRef
{
public:
    brxTEdsRef(const brxTEdsdkFunctions &ASdk, EdsBaseRef ARef = nullptr) : FSdk(ASdk), FRef(ARef) {}
    ~brxTEdsRef() { Reset(); }

    brxTEdsRef(const brxTEdsRef &) = delete;
    brxTEdsRef &operator=(const brxTEdsRef &) = delete;

    EdsBaseRef Get() const { return FRef; }
    // Where the library writes a new reference; releases the one held before.
    EdsBaseRef *Receive()
    {
        Reset();
        return &FRef;
    }
    void Reset()
    {
        if (FRef && FSdk.FEPEdsRelease)
            FSdk.FEPEdsRelease(std::exchange(FRef, nullptr));
        FRef = nullptr;
    }

private:
    const brxTEdsdkFunctions &FSdk;
    EdsBaseRef FRef;
};

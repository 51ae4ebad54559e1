#pragma once

#include "camera/canon/brxTEdsdkFunctions.h"

#include <functional>

// Fetches one directory item from the camera into a library stream the way the camera
// takes it: blocks of 4 MiB, the last full-size block cut down to a multiple of 512 bytes,
// then one read of the rest (at most 512 bytes), with the percent received after every
// block. A block the camera fails ends the transfer there.
class brxTEdsBlockTransfer
{
public:
    static constexpr EdsUInt64 BlockSize = 4194304;
    static constexpr EdsUInt64 Granule = 512;

    using Progress = std::function<void(qint32 APercent)>;

    // EDS_ERR_OK when every block arrived; else the result of the block that failed.
    static EdsError Run(const brxTEdsdkFunctions &ASdk, EdsDirectoryItemRef AItem, EdsUInt64 ASize,
                        EdsStreamRef AStream, const Progress &AProgress);
};

#pragma once

#include "camera/canon/edsdk/brxEdsdkApi.h"

#include <cstdint>
#include <memory>
#include <vector>

// Everything the library hands out by reference derives from this; the object table
// owns the objects and counts their references.
class SimEdsObject
{
public:
    virtual ~SimEdsObject() = default;
    int FRefCount = 1;
};

class SimEdsCameraList : public SimEdsObject
{
};

class SimEdsCameraRef : public SimEdsObject
{
};

// A picture handed to EdsCreateImageRef: the JPEG and its size.
class SimEdsImageRef : public SimEdsObject
{
public:
    std::vector<std::uint8_t> FJpeg;
    int FWidth = 0;
    int FHeight = 0;
};

// A live-view image: the stream its frames are written to (not owned).
class SimEdsEvfImageRef : public SimEdsObject
{
public:
    explicit SimEdsEvfImageRef(EdsStreamRef AStream) : FStream(AStream) {}
    EdsStreamRef FStream;
};

// A file on the camera waiting to be transferred: read front to back in blocks.
class SimEdsDirectoryItem : public SimEdsObject
{
public:
    EdsDirectoryItemInfo FInfo{};
    std::shared_ptr<const std::vector<std::uint8_t>> FBytes;
    std::uint64_t FRead = 0;
    int FBlocks = 0;
    bool FBroken = false;
};

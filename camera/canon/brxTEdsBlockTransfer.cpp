#include "camera/canon/brxTEdsBlockTransfer.h"

EdsError brxTEdsBlockTransfer::Run(const brxTEdsdkFunctions &ASdk, EdsDirectoryItemRef AItem, EdsUInt64 ASize,
                                   EdsStreamRef AStream, const Progress &AProgress)
{
    EdsUInt64 block = BlockSize;
    EdsUInt64 remaining = ASize;
    while (remaining > Granule) {
        if (remaining < block)
            block = remaining - remaining % Granule;
        remaining -= block;
        // A lost block would leave a hole in the file; nothing after it can mend that.
        if (const EdsError rc = ASdk.FEPEdsDownload(AItem, block, AStream); rc != EDS_ERR_OK)
            return rc;
        if (AProgress)
            AProgress(static_cast<qint32>((ASize - remaining) * 100 / ASize));
    }
    return ASdk.FEPEdsDownload(AItem, remaining, AStream);
}

#pragma once

#include <span>

// The rows of the image browser's two info grids: the label shown (English; translated when
// shown) and the IMAGE column whose text the row holds, in the grid's order.
struct brxTImageInfoRow
{
    const char *FLabel;
    const char *FColumn;
};

class brxTImageInfoRows
{
public:
    static std::span<const brxTImageInfoRow> Exif();
    static std::span<const brxTImageInfoRow> Iptc();
};

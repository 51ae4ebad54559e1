/*
 * Stretches by looking up one source pixel for each destination pixel in the clip, handing over
 * the result row by row.
 */
#include "platform/gfx32/TNearestResampler.h"

#include "platform/gfx32/TBitmap32.h"

#include <vector>

void TNearestResampler::DoResample(const TBitmap32 &ASrc, const TRect &ASrcRect, const TRect &ADstRect,
                                   const TRect &AClip, const TResampledRow &ARow) const
{
    // The source columns are the same for every row, so they are worked out once.
    std::vector<int> columns(std::size_t(AClip.Width()));
    for (int x = AClip.Left; x < AClip.Right; ++x)
        columns[std::size_t(x - AClip.Left)] =
            NearestIndex(x, ADstRect.Left, ADstRect.Width(), ASrcRect.Left, ASrcRect.Width(), ASrc.Width());
    std::vector<TColor32> row(columns.size());
    for (int y = AClip.Top; y < AClip.Bottom; ++y) {
        const TColor32 *line =
            ASrc.ScanLine(NearestIndex(y, ADstRect.Top, ADstRect.Height(), ASrcRect.Top, ASrcRect.Height(), ASrc.Height()));
        for (std::size_t i = 0; i < columns.size(); ++i)
            row[i] = line[columns[i]];
        // The next row overwrites this buffer, so ARow has to use the pixels before it returns.
        ARow(AClip.Left, y, row.data(), int(row.size()));
    }
}

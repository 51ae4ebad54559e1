/*
 * Scales an image in two passes, each driven by weight lists that Contributions works out once per
 * axis, since they depend only on the two lengths. The values between the passes stay unrounded
 * floats and are not clamped, so rounding happens once, at the end.
 */
#include "catalogue/thumbnails/brxTLanczosResampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

double Sinc(double AX)
{
    // The formula would divide zero by zero here; 1 is its limit.
    if (AX == 0.0)
        return 1.0;
    const double x = std::numbers::pi * AX;
    return std::sin(x) / x;
}

double Lanczos(double AX)
{
    const double a = brxTLanczosResampler::Lobes;
    return std::abs(AX) < a ? Sinc(AX) * Sinc(AX / a) : 0.0;
}

// The source samples and normalised weights that make one destination sample.
struct TContribution
{
    // The source index that FWeights[0] belongs to; the other weights follow for consecutive
    // samples.
    int FFirst = 0;
    std::vector<float> FWeights;
};

std::vector<TContribution> Contributions(int ASourceSize, int ADestSize)
{
    const double scale = double(ASourceSize) / ADestSize;
    // Shrinking widens the kernel over the source so every source sample counts.
    const double stretch = std::max(1.0, scale);
    const double support = brxTLanczosResampler::Lobes * stretch;
    std::vector<TContribution> result(static_cast<std::size_t>(ADestSize));
    for (int i = 0; i < ADestSize; ++i) {
        // Pixel centres sit at half positions. Shrinking 4 samples to 2 gives scale 2 and centres
        // 0.5 and 2.5, each midway between two source samples.
        const double centre = (i + 0.5) * scale - 0.5;
        // The kernel is zero at its very edge, so both ends are left out, and the range is cut to
        // the image. For 4 to 2 and centre 0.5 the support is 6: -5 to 6 becomes 0 to 3.
        const int first = std::max(0, int(std::floor(centre - support)) + 1);
        const int last = std::min(ASourceSize - 1, int(std::ceil(centre + support)) - 1);
        TContribution &c = result[std::size_t(i)];
        c.FFirst = first;
        double total = 0.0;
        for (int s = first; s <= last; ++s) {
            const double w = Lanczos((s - centre) / stretch);
            c.FWeights.push_back(float(w));
            total += w;
        }
        if (c.FWeights.empty()) { // a destination sample past the source: take the edge
            c.FFirst = std::clamp(int(std::lround(centre)), 0, ASourceSize - 1);
            c.FWeights.push_back(1.0f);
            total = 1.0;
        }
        // Making the weights add up to 1 keeps a flat area at its brightness, also at the borders
        // where part of the kernel is cut off.
        for (float &w : c.FWeights)
            w = float(w / total);
    }
    return result;
}

quint8 ToByte(float AValue)
{
    // Negative kernel lobes can push a sum outside the byte range beside a sharp edge. Clamping
    // comes before the narrowing, which would otherwise wrap 260 to 4.
    return quint8(std::clamp(std::lround(AValue), 0L, 255L));
}

} // namespace

QImage brxTLanczosResampler::Resample(const QImage &ASource, QSize ASize)
{
    if (ASource.isNull() || ASize.isEmpty())
        return QImage();
    // This format makes each pixel one QRgb, which the cast of the scan lines relies on.
    const QImage source = ASource.convertToFormat(QImage::Format_RGB32);
    const int srcW = source.width();
    const int srcH = source.height();
    const int dstW = ASize.width();
    const int dstH = ASize.height();

    // Rows first into a float buffer (three channels), then columns into the result.
    const std::vector<TContribution> across = Contributions(srcW, dstW);
    // The buffer has the new width but still the old height: 4000 x 3000 to 800 x 600 needs 800 x
    // 3000 x 3 floats.
    std::vector<float> rows(std::size_t(dstW) * std::size_t(srcH) * 3);
    for (int y = 0; y < srcH; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        float *out = rows.data() + std::size_t(y) * std::size_t(dstW) * 3;
        for (int x = 0; x < dstW; ++x) {
            const TContribution &c = across[std::size_t(x)];
            float r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < c.FWeights.size(); ++k) {
                const QRgb p = line[c.FFirst + int(k)];
                const float w = c.FWeights[k];
                r += w * float(qRed(p));
                g += w * float(qGreen(p));
                b += w * float(qBlue(p));
            }
            out[x * 3] = r;
            out[x * 3 + 1] = g;
            out[x * 3 + 2] = b;
        }
    }

    const std::vector<TContribution> down = Contributions(srcH, dstH);
    QImage result(dstW, dstH, QImage::Format_RGB32);
    // The image is null when its memory could not be had; there are then no scan lines to write.
    if (result.isNull())
        return result;
    std::vector<float> sum(std::size_t(dstW) * 3);
    for (int y = 0; y < dstH; ++y) {
        const TContribution &c = down[std::size_t(y)];
        std::fill(sum.begin(), sum.end(), 0.0f);
        // Whole buffer rows are added up one after another, so memory is read in sequence rather
        // than column by column.
        for (std::size_t k = 0; k < c.FWeights.size(); ++k) {
            const float w = c.FWeights[k];
            const float *in = rows.data() + std::size_t(c.FFirst + int(k)) * std::size_t(dstW) * 3;
            for (std::size_t i = 0; i < sum.size(); ++i)
                sum[i] += w * in[i];
        }
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < dstW; ++x)
            line[x] = qRgb(ToByte(sum[std::size_t(x) * 3]), ToByte(sum[std::size_t(x) * 3 + 1]),
                           ToByte(sum[std::size_t(x) * 3 + 2]));
    }
    return result;
}

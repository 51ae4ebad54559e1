#include "simulators/rig/SimRigScene.h"

#include "simulators/rig/SimRigImageOps.h"
#include "simulators/rig/SimRigScenePattern.h"

#include <algorithm>
#include <cmath>

const SimRigScene &SimRigScene::Instance()
{
    static const SimRigScene scene;
    return scene;
}

SimRigScene::SimRigScene() : FCache(CacheWidth, CacheHeight)
{
    for (int y = 0; y < CacheHeight; ++y) {
        std::uint8_t *p = FCache.Row(y);
        const double v = (y + 0.5) / CacheHeight;
        for (int x = 0; x < CacheWidth; ++x, p += 3)
            SimRigScenePixel((x + 0.5) / CacheWidth, v, p);
    }
}

SimRigImage SimRigScene::Render(const SimRigView &AView, int AWidth, int AHeight) const
{
    SimRigImage out(std::max(AWidth, 1), std::max(AHeight, 1));
    Sample(AView, out);
    const double blurPixels = AView.FBlur * out.FWidth / std::max(AView.FWidth, 1e-6);
    SimRigImageOps::Blur(out, int(std::lround(blurPixels)));
    SimRigImageOps::Expose(out, AView.FExposureStops, AView.FGainRed, AView.FGainGreen, AView.FGainBlue);
    SimRigImageOps::DrawCounter(out, AView.FCounter);
    return out;
}

void SimRigScene::Sample(const SimRigView &AView, SimRigImage &AOut) const
{
    const double du = AView.FWidth / AOut.FWidth;
    const double dv = AView.FHeight / AOut.FHeight;
    // Seen at more detail than the cache holds: compute the scene itself.
    if (AOut.FWidth / std::max(AView.FWidth, 1e-6) > CacheWidth * 1.01) {
        for (int y = 0; y < AOut.FHeight; ++y) {
            std::uint8_t *p = AOut.Row(y);
            const double v = AView.FTop + (y + 0.5) * dv;
            for (int x = 0; x < AOut.FWidth; ++x, p += 3)
                SimRigScenePixel(AView.FLeft + (x + 0.5) * du, v, p);
        }
        return;
    }
    // Bilinear from the cache, in 16.16 fixed point.
    const int maxX = CacheWidth - 1, maxY = CacheHeight - 1;
    for (int y = 0; y < AOut.FHeight; ++y) {
        const double sy = std::clamp((AView.FTop + (y + 0.5) * dv) * CacheHeight - 0.5, 0.0, double(maxY));
        const int y0 = int(sy), y1 = std::min(y0 + 1, maxY);
        const int fy = int((sy - y0) * 256.0);
        const std::uint8_t *r0 = FCache.Row(y0), *r1 = FCache.Row(y1);
        std::uint8_t *p = AOut.Row(y);
        for (int x = 0; x < AOut.FWidth; ++x, p += 3) {
            const double sx = std::clamp((AView.FLeft + (x + 0.5) * du) * CacheWidth - 0.5, 0.0, double(maxX));
            const int x0 = int(sx), x1 = std::min(x0 + 1, maxX);
            const int fx = int((sx - x0) * 256.0);
            for (int c = 0; c < 3; ++c) {
                const int top = r0[x0 * 3 + c] * (256 - fx) + r0[x1 * 3 + c] * fx;
                const int bottom = r1[x0 * 3 + c] * (256 - fx) + r1[x1 * 3 + c] * fx;
                p[c] = std::uint8_t((top * (256 - fy) + bottom * fy) >> 16);
            }
        }
    }
}

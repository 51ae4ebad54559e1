#pragma once

#include <QColor>
#include <QImage>

namespace vtest {

// The sample picture (SamplePicture) has a dark band along its top edge; the side it lies
// on after a turn tells the turn.
enum class TBandSide
{
    Top,
    Right,
    Bottom,
    Left,
    None
};

inline bool IsDarkAt(const QImage &AImage, double AX, double AY)
{
    const QColor c = AImage.pixelColor(int(AX * (AImage.width() - 1)), int(AY * (AImage.height() - 1)));
    return c.red() < 50 && c.green() < 50 && c.blue() < 50;
}

inline TBandSide DarkBandSide(const QImage &AImage)
{
    const struct
    {
        double FX;
        double FY;
        TBandSide FSide;
    } probes[] = {{0.5, 0.03, TBandSide::Top}, {0.97, 0.5, TBandSide::Right}, {0.5, 0.97, TBandSide::Bottom},
                  {0.03, 0.5, TBandSide::Left}};
    for (const auto &p : probes)
        if (IsDarkAt(AImage, p.FX, p.FY))
            return p.FSide;
    return TBandSide::None;
}

// The side a band on ASide ends up on after AQuarterTurns clockwise quarter turns.
inline TBandSide Turned(TBandSide ASide, int AQuarterTurns)
{
    return TBandSide((int(ASide) + ((AQuarterTurns % 4) + 4) % 4) % 4);
}

} // namespace vtest

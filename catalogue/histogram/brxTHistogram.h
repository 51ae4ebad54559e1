#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QStringList>

#include <array>

// Luminance, red, green and blue counts of a decoded image in 256 bins each, their text
// form as the catalogue stores it (column HISTOGRAM), and the graph of one channel.
//
// Text form: 257 lines ended by CR LF. Lines 1..256 hold bin 0..255 as
// "luminance,red,green,blue"; line 257 holds the four maxima in the same form.
//
// One instance serves one thread at a time.
class brxTHistogram
{
public:
    static constexpr int BinCount = 256;
    using TChannel = std::array<qint32, BinCount>;

    enum TChannelIndex
    {
        ChannelLuminance = 0,
        ChannelRed = 1,
        ChannelGreen = 2,
        ChannelBlue = 3
    };

    brxTHistogram();

    // Empties the text and sets every count and bar height to 0.
    void Clear();
    // Counts every pixel of the bitmap, then builds the maxima and the text form. A null
    // bitmap counts nothing.
    void Calc(const QImage &ABitmap);
    // Per channel, the highest count among bins 1..254: clipped black and white pixels
    // must not flatten the graph.
    void CalcMaxima();
    // Rebuilds the text lines from the counts and maxima.
    void CompileRaw();
    // Parses the text lines back into counts and maxima; true when all 257 lines were
    // read. On failure the counts keep what was read so far.
    bool UncompileRaw();

    // Draws one channel (0 luminance, 1 red, 2 green, 3 blue) scaled to AHeight into
    // ABitmap, which keeps its size. False, and nothing drawn, when the text is empty.
    // AReserved has no effect; callers pass 1 (strip) or 0 (view).
    bool Get(int AChannel, int AHeight, QRgb AColor, QRgb AFillColor, bool ATransparent,
             bool AClippingWarnings, int AReserved, QImage &ABitmap);

    // The stored form: every text line followed by CR LF.
    QByteArray RawText() const;
    // Replaces the text lines by those of a stored form (CR LF or LF line ends).
    void SetRawText(const QByteArray &AText);

    QStringList FRaw;

    const TChannel &Channel(int AChannel) const;
    qint32 Maximum(int AChannel) const;
    // Bar heights of the channel drawn last.
    const TChannel &Presentation() const { return FHistPresentation; }

private:
    void ScaleChannel(const TChannel &ACounts, qint32 AMaximum, int AHeight);
    void DrawClippingWarnings(int AWidth, QImage &ABitmap) const;

    TChannel FHistA{};
    TChannel FHistR{};
    TChannel FHistG{};
    TChannel FHistB{};
    TChannel FHistPresentation{};
    qint32 FMaxA = 0;
    qint32 FMaxR = 0;
    qint32 FMaxG = 0;
    qint32 FMaxB = 0;
    QChar FDel = QLatin1Char(',');
    QRgb FWarningColor = qRgba(255, 0, 0, 255);
    qint32 FWarningSize = 10;
};

/*
 * Counts an image's pixels per brightness level, converts the counts to and from text lines, and
 * draws one channel as a filled curve. A new image goes through Calc, which fills counts, maxima
 * and text together. Stored text goes through SetRawText and then UncompileRaw, since the first
 * replaces only the lines. Get checks the lines for emptiness but draws from the counts and
 * maxima, so both must be up to date before it is called.
 */
#include "catalogue/histogram/brxTHistogram.h"

#include "foundation/delphi/DelphiMath.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int ChannelCount = 4;
// The maxima follow the bins, so their zero-based line index equals the number of bins.
constexpr int MaximaLine = brxTHistogram::BinCount;
constexpr int LineCount = brxTHistogram::BinCount + 1;
// Luminance weights out of 256.
constexpr int WeightRed = 61;
constexpr int WeightGreen = 174;
constexpr int WeightBlue = 21;

QString JoinFields(const std::array<qint32, ChannelCount> &AFields, QChar ADel)
{
    QString line;
    for (int i = 0; i < ChannelCount; ++i) {
        if (i > 0)
            line += ADel;
        line += QString::number(AFields[i]);
    }
    return line;
}

// The four integers of one line; false for a missing field or one that is no integer.
bool SplitFields(const QString &ALine, QChar ADel, std::array<qint32, ChannelCount> &AFields)
{
    // Fields beyond the fourth are ignored. On failure AFields may already hold some of the new
    // numbers, so the caller must not use it.
    const QStringList fields = ALine.split(ADel);
    if (fields.size() < ChannelCount)
        return false;
    for (int i = 0; i < ChannelCount; ++i) {
        bool ok = false;
        AFields[i] = fields[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

brxTHistogram::brxTHistogram() = default;

const brxTHistogram::TChannel &brxTHistogram::Channel(int AChannel) const
{
    // The order must match TChannelIndex. An index outside 0..3 makes at() throw
    // std::out_of_range.
    const std::array<const TChannel *, ChannelCount> channels{&FHistA, &FHistR, &FHistG, &FHistB};
    return *channels.at(AChannel);
}

qint32 brxTHistogram::Maximum(int AChannel) const
{
    const std::array<qint32, ChannelCount> maxima{FMaxA, FMaxR, FMaxG, FMaxB};
    return maxima.at(AChannel);
}

void brxTHistogram::Clear()
{
    // The maxima are not reset here; Calc recomputes them after counting.
    FRaw.clear();
    for (TChannel *channel : {&FHistA, &FHistR, &FHistG, &FHistB, &FHistPresentation})
        channel->fill(0);
}

void brxTHistogram::Calc(const QImage &ABitmap)
{
    Clear();
    if (!ABitmap.isNull()) {
        // The loop reads each pixel as a 32-bit QRgb, so an image in another format is converted
        // first.
        const QImage pixels =
            (ABitmap.format() == QImage::Format_ARGB32 || ABitmap.format() == QImage::Format_RGB32)
                ? ABitmap
                : ABitmap.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < pixels.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                const int red = qRed(line[x]);
                const int green = qGreen(line[x]);
                const int blue = qBlue(line[x]);
                // The weights add up to 256, so the shift by 8 keeps the result in 0..255: white
                // gives 256 * 255 >> 8 = 255, the last bin.
                ++FHistA[(WeightRed * red + WeightGreen * green + WeightBlue * blue) >> 8];
                ++FHistR[red];
                ++FHistG[green];
                ++FHistB[blue];
            }
        }
    }
    // The maxima must come before the text, which includes them. A null bitmap also gets here and
    // yields 257 lines of zeros, so the text is not empty afterwards.
    CalcMaxima();
    CompileRaw();
}

void brxTHistogram::CalcMaxima()
{
    const auto maximum = [](const TChannel &ACounts) {
        return *std::max_element(ACounts.begin() + 1, ACounts.end() - 1);
    };
    FMaxA = maximum(FHistA);
    FMaxR = maximum(FHistR);
    FMaxG = maximum(FHistG);
    FMaxB = maximum(FHistB);
}

void brxTHistogram::CompileRaw()
{
    FRaw.clear();
    FRaw.reserve(LineCount);
    for (int bin = 0; bin < BinCount; ++bin)
        FRaw.append(JoinFields({FHistA[bin], FHistR[bin], FHistG[bin], FHistB[bin]}, FDel));
    FRaw.append(JoinFields({FMaxA, FMaxR, FMaxG, FMaxB}, FDel));
}

bool brxTHistogram::UncompileRaw()
{
    std::array<qint32, ChannelCount> fields{};
    for (int bin = 0; bin < BinCount; ++bin) {
        if (bin >= FRaw.size() || !SplitFields(FRaw[bin], FDel, fields))
            return false;
        FHistA[bin] = fields[0];
        FHistR[bin] = fields[1];
        FHistG[bin] = fields[2];
        FHistB[bin] = fields[3];
    }
    // The maxima are taken as stored, not derived again from the counts just read.
    if (MaximaLine >= FRaw.size() || !SplitFields(FRaw[MaximaLine], FDel, fields))
        return false;
    FMaxA = fields[0];
    FMaxR = fields[1];
    FMaxG = fields[2];
    FMaxB = fields[3];
    return true;
}

QByteArray brxTHistogram::RawText() const
{
    QByteArray text;
    // The reserved size is only an estimate; longer lines make the array grow.
    text.reserve(FRaw.size() * 24);
    for (const QString &line : FRaw) {
        text += line.toLatin1();
        text += "\r\n";
    }
    return text;
}

void brxTHistogram::SetRawText(const QByteArray &AText)
{
    FRaw.clear();
    if (AText.isEmpty())
        return;
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece: two lines are kept and each loses
    // its CR below.
    const QList<QByteArray> lines = AText.split('\n');
    // A final line end leaves an empty piece behind it, which is no line.
    const qsizetype count = lines.last().isEmpty() ? lines.size() - 1 : lines.size();
    for (qsizetype i = 0; i < count; ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        FRaw.append(QString::fromLatin1(line));
    }
}

void brxTHistogram::ScaleChannel(const TChannel &ACounts, qint32 AMaximum, int AHeight)
{
    // A maximum of 0 means that bins 1..254 are empty, as in a purely black image; dividing by 1
    // instead avoids a division by zero.
    const double factor = double(AHeight) / double(AMaximum == 0 ? 1 : AMaximum);
    for (int bin = 0; bin < BinCount; ++bin) {
        const qint32 count = ACounts[bin];
        // Clipped bins are not part of the maximum, so their scaled count can lie far
        // outside the range of a bar: cap it before it becomes an integer.
        const double scaled = std::clamp(std::trunc(double(count) * factor),
                                         double(std::numeric_limits<qint32>::min()), double(AHeight));
        qint32 bar = qint32(scaled);
        // A bin that holds any pixels stays visible. With maximum 200 and height 100 the factor is
        // 0.5: a count of 51 gives 25, a count of 1 gives 0 and is raised to 1, and a clipped
        // count of 1000 is capped at 100.
        if (count > 0 && bar < 1)
            bar = 1;
        FHistPresentation[bin] = std::min(bar, AHeight);
    }
}

bool brxTHistogram::Get(int AChannel, int AHeight, QRgb AColor, QRgb AFillColor, bool ATransparent,
                        bool AClippingWarnings, int AReserved, QImage &ABitmap)
{
    Q_UNUSED(AReserved)
    if (FRaw.isEmpty())
        return false;
    // For a channel number outside 0..3 nothing is rescaled, and the bars of the previous call are
    // drawn again.
    if (AChannel >= ChannelLuminance && AChannel <= ChannelBlue)
        ScaleChannel(Channel(AChannel), Maximum(AChannel), AHeight);
    // Without a bitmap the call still succeeds, and the scaled bars can be read through
    // Presentation().
    if (ABitmap.isNull())
        return true;

    ABitmap.fill(ATransparent ? QColor(Qt::transparent) : QColor::fromRgba(AFillColor));
    const int width = ABitmap.width();
    const int height = ABitmap.height();
    QPolygonF outline;
    outline.reserve(BinCount + 2);
    // The outline starts with the two bottom corners and then follows the bars from left to right;
    // drawPolygon closes it. In a bitmap 512 wide, bin 100 lies at x = 200, and an empty bin lies
    // on the bottom row.
    outline << QPointF(width - 1, height - 1) << QPointF(0, height - 1);
    for (int bin = 0; bin < BinCount; ++bin)
        outline << QPointF(double(bin) * width / BinCount, double(height - FHistPresentation[bin] - 1));

    QPainter painter(&ABitmap);
    if (!painter.isActive())
        return true;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The alpha byte is forced to 255, so the curve is opaque even if AColor carries no alpha.
    painter.setBrush(QColor::fromRgba(AColor | 0xFF000000u));
    painter.drawPolygon(outline, Qt::OddEvenFill);
    // The painter must end here, because DrawClippingWarnings opens its own on the same image and
    // only one may be active at a time.
    painter.end();

    if (AClippingWarnings)
        DrawClippingWarnings(width, ABitmap);
    return true;
}

// Relies on the bars that ScaleChannel has just set: it raises each non-empty bin to at least 1,
// so a single clipped pixel is enough for a square. The squares are 10 pixels wide at width 256
// and 20 at 512; at width 64 the 2.5 becomes 2.
void brxTHistogram::DrawClippingWarnings(int AWidth, QImage &ABitmap) const
{
    // The squares keep their proportion to a 256-pixel-wide graph; halves go to even.
    const int side = int(delphi::Round(double(FWarningSize) * AWidth / BinCount));
    QPainter painter(&ABitmap);
    if (!painter.isActive())
        return;
    const QColor warning = QColor::fromRgba(FWarningColor);
    if (FHistPresentation[BinCount - 1] > 0)
        painter.fillRect(QRect(AWidth - 1 - side, 0, side, side), warning);
    if (FHistPresentation[0] > 0)
        painter.fillRect(QRect(0, 0, side, side), warning);
}

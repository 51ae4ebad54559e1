/*
 * Checks a 256-bin histogram along its three routes: counting an image with Calc(), writing and
 * parsing the stored text, and drawing with Get(). The stored text has 257 lines of four numbers,
 * luminance, red, green and blue: one line for each bin, then the maxima. The maxima leave out
 * bins 0 and 255, so that clipped pixels do not flatten the rest of the graph, and many expected
 * values below follow from this. Counting is tested on generated images, while the bar and graph
 * tests start from StoredHistogram(), which parses hand-made lines just as saved ones are parsed.
 */
#include "catalogue/histogram/brxTHistogram.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TPainter = std::function<QRgb(int AX, int AY)>;

// Calls APixel once for each pixel with its column and row, so a test can work out its expected
// counts from a formula.
QImage MakeImage(int AWidth, int AHeight, const TPainter &APixel)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32);
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x)
            image.setPixel(x, y, APixel(x, y));
    return image;
}

// The luminance weights 61, 174 and 21 add up to 256, so a grey of value v has luminance (256 * v)
// >> 8 = v and falls into the same bin in all four channels.
QRgb Grey(int AValue)
{
    return qRgb(AValue, AValue, AValue);
}

struct TCountCase
{
    const char *Name;
    QImage Image;
    // bin -> expected luminance, red, green, blue counts; bins not listed must be 0.
    std::map<int, std::array<qint32, 4>> Bins;
    // The highest count in bins 1 to 254 of each channel. The white pixel case has a count in bin
    // 255 and still expects four zeros.
    std::array<qint32, 4> Maxima;
};

std::vector<TCountCase> CountCases()
{
    std::map<int, std::array<qint32, 4>> gradientBins;
    for (int bin = 0; bin < 256; ++bin)
        gradientBins[bin] = {1, 1, 1, 1};
    // For pure red the luminance is (61 * 255) >> 8 = 60, an inner bin, so its maximum is 1. The
    // red count lies in bin 255 and the green and blue counts in bin 0, so those three maxima stay
    // 0.
    return {
        {"white pixel",
         MakeImage(1, 1, [](int, int) { return Grey(255); }),
         {{255, {1, 1, 1, 1}}},
         {0, 0, 0, 0}},
        {"pure red pixel",
         MakeImage(1, 1, [](int, int) { return qRgb(255, 0, 0); }),
         {{60, {1, 0, 0, 0}}, {255, {0, 1, 0, 0}}, {0, {0, 0, 1, 1}}},
         {1, 0, 0, 0}},
        {"flat grey",
         MakeImage(4, 4, [](int, int) { return Grey(128); }),
         {{128, {16, 16, 16, 16}}},
         {16, 16, 16, 16}},
        {"grey gradient", MakeImage(256, 1, [](int x, int) { return Grey(x); }), gradientBins, {1, 1, 1, 1}},
        {"clipped",
         MakeImage(21, 1, [](int x, int) { return Grey(x < 10   ? 0
                                                       : x < 20 ? 255
                                                                : 100); }),
         {{0, {10, 10, 10, 10}}, {255, {10, 10, 10, 10}}, {100, {1, 1, 1, 1}}},
         {1, 1, 1, 1}},
        {"colour mix",
         MakeImage(2, 1, [](int x, int) { return x == 0 ? qRgb(10, 20, 30) : qRgb(200, 100, 50); }),
         // (61*10 + 174*20 + 21*30) >> 8 = 18; (61*200 + 174*100 + 21*50) >> 8 = 119
         {{18, {1, 0, 0, 0}},
          {119, {1, 0, 0, 0}},
          {10, {0, 1, 0, 0}},
          {200, {0, 1, 0, 0}},
          {20, {0, 0, 1, 0}},
          {100, {0, 0, 1, 0}},
          {30, {0, 0, 0, 1}},
          {50, {0, 0, 0, 1}}},
         {1, 1, 1, 1}},
    };
}

TEST(brxTHistogramTest, CountsAndMaximaOfGeneratedImages)
{
    for (const TCountCase &c : CountCases()) {
        SCOPED_TRACE(c.Name);
        brxTHistogram histogram;
        histogram.Calc(c.Image);
        for (int channel = 0; channel < 4; ++channel) {
            for (int bin = 0; bin < 256; ++bin) {
                // Every bin is compared, including those the case does not list, so a pixel
                // counted in a wrong bin is found too.
                const auto found = c.Bins.find(bin);
                const qint32 expected = found == c.Bins.end() ? 0 : found->second[channel];
                ASSERT_EQ(histogram.Channel(channel)[bin], expected)
                    << "channel " << channel << " bin " << bin;
            }
            EXPECT_EQ(histogram.Maximum(channel), c.Maxima[channel]) << "channel " << channel;
        }
    }
}

TEST(brxTHistogramTest, AnImageInAnotherFormatCountsTheSame)
{
    brxTHistogram histogram;
    // RGB888 has three bytes to a pixel and pads its rows to four-byte boundaries, so it cannot be
    // read like the 32-bit images of the other tests. All 3 * 2 = 6 pixels must still arrive in
    // the same bins.
    histogram.Calc(
        MakeImage(3, 2, [](int, int) { return qRgb(255, 0, 0); }).convertToFormat(QImage::Format_RGB888));
    EXPECT_EQ(histogram.Channel(brxTHistogram::ChannelLuminance)[60], 6);
    EXPECT_EQ(histogram.Channel(brxTHistogram::ChannelRed)[255], 6);
}

TEST(brxTHistogramTest, NullBitmapGivesZeroCountsButAFullText)
{
    brxTHistogram histogram;
    histogram.Calc(QImage());
    // Even without pixels the text has its 256 bin lines and the maxima line, the full shape that
    // UncompileRaw() requires.
    ASSERT_EQ(histogram.FRaw.size(), 257);
    EXPECT_EQ(histogram.FRaw.first(), "0,0,0,0");
    EXPECT_EQ(histogram.FRaw.last(), "0,0,0,0");
}

TEST(brxTHistogramTest, StoredTextFormOfAWhitePixel)
{
    brxTHistogram histogram;
    histogram.Calc(MakeImage(1, 1, [](int, int) { return Grey(255); }));
    QByteArray expected;
    // Bins 0 to 254 are empty and bin 255 holds the pixel. The maxima line is still zero, because
    // bin 255 does not count towards it. The last line also has a line end.
    for (int bin = 0; bin < 255; ++bin)
        expected += "0,0,0,0\r\n";
    expected += "1,1,1,1\r\n";
    expected += "0,0,0,0\r\n";
    EXPECT_EQ(histogram.RawText(), expected);
}

TEST(brxTHistogramTest, StoredTextFormCarriesEveryChannelInOrder)
{
    brxTHistogram histogram;
    // Two pixels of one colour and one of another give each channel its own bins, so exchanged
    // columns would show. The luminance of the first colour is 18.
    histogram.Calc(MakeImage(3, 1, [](int x, int) { return x < 2 ? qRgb(10, 20, 30) : qRgb(200, 100, 50); }));
    const QList<QByteArray> lines = histogram.RawText().split('\n');
    ASSERT_EQ(lines.size(), 258); // 257 lines and the empty piece after the last line end
    EXPECT_EQ(lines[18], "2,0,0,0\r");
    EXPECT_EQ(lines[10], "0,2,0,0\r");
    EXPECT_EQ(lines[20], "0,0,2,0\r");
    EXPECT_EQ(lines[30], "0,0,0,2\r");
    // The maxima line: each channel has an inner bin with 2 and another with 1, and the larger
    // count wins.
    EXPECT_EQ(lines[256], "2,2,2,2\r");
    EXPECT_TRUE(lines[257].isEmpty());
}

TEST(brxTHistogramTest, StoredTextReadsBack)
{
    brxTHistogram written;
    written.Calc(MakeImage(64, 8, [](int x, int y) { return qRgb(x * 4, y * 30, 255 - x); }));

    // Text with bare LF line ends has to parse to the same counts as the CR LF form that RawText()
    // writes.
    for (const bool lfOnly : {false, true}) {
        SCOPED_TRACE(lfOnly ? "LF line ends" : "CR LF line ends");
        QByteArray stored = written.RawText();
        if (lfOnly)
            stored.replace("\r\n", "\n");
        brxTHistogram read;
        read.SetRawText(stored);
        // SetRawText() is followed by UncompileRaw() before any count is read, since it is this
        // call that parses the lines and reports whether they were valid.
        ASSERT_TRUE(read.UncompileRaw());
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_EQ(read.Channel(channel), written.Channel(channel));
            EXPECT_EQ(read.Maximum(channel), written.Maximum(channel));
        }
    }
}

TEST(brxTHistogramTest, BadStoredTextStopsTheParse)
{
    brxTHistogram source;
    // The gradient puts exactly 1 in every bin, so after a failed parse a 1 marks a bin that was
    // read and a 0 one that was not.
    source.Calc(MakeImage(256, 1, [](int x, int) { return Grey(x); }));
    const QStringList good = source.FRaw;

    struct TCase
    {
        const char *Name;
        std::function<void(QStringList &)> Damage;
        int FilledBins; // bins that must hold the parsed counts
    };
    const TCase cases[] = {
        {"maxima line missing", [](QStringList &l) { l.removeLast(); }, 256},
        {"three fields", [](QStringList &l) { l[40] = "1,1,1"; }, 40},
        {"field not a number", [](QStringList &l) { l[7] = "1,x,1,1"; }, 7},
        {"empty text", [](QStringList &l) { l.clear(); }, 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        brxTHistogram read;
        read.FRaw = good;
        c.Damage(read.FRaw);
        EXPECT_FALSE(read.UncompileRaw());
        for (int bin = 0; bin < 256; ++bin)
            ASSERT_EQ(read.Channel(brxTHistogram::ChannelLuminance)[bin], bin < c.FilledBins ? 1 : 0) << bin;
    }
}

// A histogram whose luminance channel holds the given counts, loaded as the views do.
brxTHistogram StoredHistogram(const std::map<int, qint32> &ACounts)
{
    brxTHistogram histogram;
    qint32 maximum = 0;
    // Skips bins 0 and 255 as Calc() does, so the stored maximum matches what a counted image
    // would give.
    for (const auto &[bin, count] : ACounts)
        if (bin > 0 && bin < 255)
            maximum = std::max(maximum, count);
    for (int bin = 0; bin < 256; ++bin) {
        const auto found = ACounts.find(bin);
        histogram.FRaw << QString("%1,0,0,0").arg(found == ACounts.end() ? 0 : found->second);
    }
    histogram.FRaw << QString("%1,0,0,0").arg(maximum);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a histogram.
    EXPECT_TRUE(histogram.UncompileRaw());
    return histogram;
}

TEST(brxTHistogramTest, BarHeights)
{
    struct TCase
    {
        const char *Name;
        std::map<int, qint32> Counts;
        int Height;
        std::map<int, qint32> Bars;
    };
    // A bar is count * height / maximum, cut to a whole number: 2 * 10 / 3 gives 6. A count above
    // zero gets at least 1, so 1 * 50 / 1000 still shows, and no bar exceeds the height. With only
    // clipped counts the maximum is 0 and cannot be a divisor; those bars get the full height.
    const TCase cases[] = {
        {"tallest bar reaches the height",
         {{1, 500}, {128, 250}, {254, 100}},
         100,
         {{1, 100}, {128, 50}, {254, 20}}},
        {"tiny count still shows", {{10, 1000}, {11, 1}}, 50, {{10, 50}, {11, 1}}},
        {"clipped counts are capped", {{0, 9000}, {100, 10}, {255, 20}}, 40, {{0, 40}, {100, 40}, {255, 40}}},
        {"only clipped counts", {{0, 3}, {255, 2}}, 30, {{0, 30}, {255, 30}}},
        {"truncated towards zero", {{50, 3}, {51, 2}}, 10, {{50, 10}, {51, 6}}},
        // A nearly black frame: the clipped count scaled to the height is far past the
        // range of a bar and must still be capped, not wrap to a sliver.
        {"clipped count far above the maximum", {{0, 24000000}, {100, 1}}, 200, {{0, 200}, {100, 200}}},
        {"largest storable count", {{255, 2147483647}, {128, 3}}, 120, {{128, 120}, {255, 120}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        brxTHistogram histogram = StoredHistogram(c.Counts);
        QImage bitmap(256, c.Height, QImage::Format_ARGB32);
        // Get() has to run first, because Presentation() holds the bar heights worked out for this
        // drawing height.
        ASSERT_TRUE(histogram.Get(brxTHistogram::ChannelLuminance, c.Height, qRgb(255, 255, 255),
                                  qRgb(0, 0, 0), true, false, 0, bitmap));
        for (int bin = 0; bin < 256; ++bin) {
            const auto found = c.Bars.find(bin);
            ASSERT_EQ(histogram.Presentation()[bin], found == c.Bars.end() ? 0 : found->second) << bin;
        }
    }
}

TEST(brxTHistogramTest, EmptyTextDrawsNothing)
{
    brxTHistogram histogram;
    QImage bitmap(64, 32, QImage::Format_ARGB32);
    // A colour that is neither the graph nor the background colour passed to Get(), so any pixel
    // drawn would be noticed.
    bitmap.fill(qRgb(1, 2, 3));
    EXPECT_FALSE(histogram.Get(0, 32, qRgb(255, 255, 255), qRgb(0, 0, 0), false, true, 1, bitmap));
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            ASSERT_EQ(bitmap.pixel(x, y), qRgb(1, 2, 3));
}

TEST(brxTHistogramTest, DrawsAnOpaqueGraphOverTheBackground)
{
    // Bins 0..127 are full height, 128..255 empty.
    std::map<int, qint32> counts;
    // Equal counts make the maximum 10 as well, so each of these bars is 10 * 64 / 10 = 64 high,
    // the full bitmap.
    for (int bin = 1; bin < 128; ++bin)
        counts[bin] = 10;
    brxTHistogram histogram = StoredHistogram(counts);
    const QRgb halfGreen = qRgba(0, 255, 0, 128);

    QImage filled(256, 64, QImage::Format_ARGB32);
    ASSERT_TRUE(histogram.Get(0, 64, halfGreen, qRgb(0, 0, 80), false, false, 0, filled));
    EXPECT_EQ(filled.pixel(60, 32), qRgb(0, 255, 0)); // inside the bars, made opaque
    EXPECT_EQ(filled.pixel(200, 10), qRgb(0, 0, 80)); // above the empty half

    QImage transparent(256, 64, QImage::Format_ARGB32);
    // The fifth argument asks for a transparent background: the pixel above the empty half now has
    // alpha 0 instead of the background colour, while the bars stay opaque.
    ASSERT_TRUE(histogram.Get(0, 64, halfGreen, qRgb(0, 0, 80), true, false, 0, transparent));
    EXPECT_EQ(qAlpha(transparent.pixel(200, 10)), 0);
    EXPECT_EQ(transparent.pixel(60, 32), qRgb(0, 255, 0));
}

TEST(brxTHistogramTest, ClippingWarningSquares)
{
    struct TCase
    {
        const char *Name;
        int Width;
        std::map<int, qint32> Counts;
        bool Left;
        bool Right;
        int Side;
    };
    // The side grows with the bitmap width, 10 for every 256 pixels: 384 gives 15 and 512 gives
    // 20. A count above zero in bin 0 brings up the left square, one in bin 255 the right square.
    const TCase cases[] = {
        {"both clipped, 256 wide", 256, {{0, 5}, {100, 5}, {255, 5}}, true, true, 10},
        {"both clipped, 512 wide", 512, {{0, 5}, {100, 5}, {255, 5}}, true, true, 20},
        {"black clipped only", 512, {{0, 5}, {100, 5}}, true, false, 20},
        {"white clipped only", 384, {{100, 5}, {255, 5}}, false, true, 15},
        {"nothing clipped", 256, {{100, 5}}, false, false, 10},
    };
    const QRgb red = qRgb(255, 0, 0);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        brxTHistogram histogram = StoredHistogram(c.Counts);
        QImage bitmap(c.Width, 100, QImage::Format_ARGB32);
        // The graph is 10 high in a 100-high bitmap, so the top rows hold only the squares.
        ASSERT_TRUE(histogram.Get(0, 10, qRgb(0, 0, 255), qRgb(0, 0, 0), false, true, 0, bitmap));
        // Comparing with the flag checks presence and absence in one line: red is neither the
        // graph nor the background colour, so it can only come from a square.
        EXPECT_EQ(bitmap.pixel(0, 0) == red, c.Left);
        EXPECT_EQ(bitmap.pixel(c.Side - 1, c.Side - 1) == red, c.Left);
        EXPECT_NE(bitmap.pixel(c.Side, 0), red);
        EXPECT_NE(bitmap.pixel(0, c.Side), red);
        // The right square covers the columns from width - 1 - side to width - 2. At 512 wide with
        // side 20 that is 491 to 510, so columns 490 and 511 must not be red.
        EXPECT_EQ(bitmap.pixel(c.Width - 1 - c.Side, 0) == red, c.Right);
        EXPECT_EQ(bitmap.pixel(c.Width - 2, c.Side - 1) == red, c.Right);
        EXPECT_NE(bitmap.pixel(c.Width - 1, 0), red); // the right edge is exclusive
        EXPECT_NE(bitmap.pixel(c.Width - 2 - c.Side, 0), red);
    }
}

} // namespace

#include "liveview/gl/brxTGuidesImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr TColor32 White = 0xFFFFFFFFu;
constexpr TColor32 Black = 0xFF000000u;

// A bitmap as the display prepares it: all bytes 0.
struct TPrepared : TBitmap32
{
    TPrepared(int AWidth, int AHeight) : TBitmap32(AWidth, AHeight) { Clear(clTransparent32); }
};

// Only the colour counts: the shader blends the guides by their red, green and blue.
TColor32 Rgb(const TBitmap32 &ABitmap, int AX, int AY)
{
    return ABitmap.Pixel(AX, AY) & 0x00FFFFFFu;
}

struct TCropCase
{
    int Crop;
    int W;
    int H;
    QSize Expected;
};

TEST(brxTGuidesImage, CropSizeIsTheLargestRectangleOfTheRatioThatFits)
{
    const std::vector<TCropCase> cases{
        {1, 1200, 800, {800, 800}},    // the height limits: touches top and bottom
        {13, 1200, 800, {1200, 600}},  // 2.0: touches both sides
        {4, 1200, 800, {1066, 800}},   // 1200 x 0.75 = 900 rows would not fit
        {10, 1000, 600, {1000, 599}},  // 1 / 1.6667 = 0.59998: truncated, not rounded
        {17, 600, 800, {600, 217}},    // a wide crop on a portrait frame
        {0, 640, 480, {640, 480}},     // none
        {18, 640, 480, {640, 480}},    // beyond the list: none
        {-1, 640, 480, {640, 480}},
    };
    for (const TCropCase &c : cases)
        EXPECT_EQ(brxTGuidesImage::CropSizeForRatio(c.Crop, c.W, c.H), c.Expected)
            << "crop " << c.Crop << " on " << c.W << " x " << c.H;
}

TEST(brxTGuidesImage, RatiosAndGreyLevels)
{
    EXPECT_DOUBLE_EQ(brxTGuidesImage::CropRatio(1), 1.0);
    EXPECT_DOUBLE_EQ(brxTGuidesImage::CropRatio(4), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(brxTGuidesImage::CropRatio(10), 1.6667);
    EXPECT_DOUBLE_EQ(brxTGuidesImage::CropRatio(17), 2.76);
    EXPECT_DOUBLE_EQ(brxTGuidesImage::CropRatio(0), 0.0);
    EXPECT_DOUBLE_EQ(brxTGuidesImage::CropRatio(18), 0.0);

    const std::vector<std::pair<float, int>> greys{{0.0f, 0}, {1.0f, 255}, {0.5f, 127}, {1.5f, 126}, {-0.5f, 129}};
    for (const auto &[contrast, level] : greys)
        EXPECT_EQ(brxTGuidesImage::GreyLevelColor(contrast), Color32(level, level, level)) << "contrast " << contrast;
}

TEST(brxTGuidesImage, CropMaskGreysOutsideTheCentredRectangle)
{
    brxTGuidesImage guides;
    guides.Contrast = 1;
    guides.Crop = 1;
    TPrepared square(1200, 800);
    guides.DrawGuides(square);
    // R = (200, 0, 1000, 800)
    EXPECT_EQ(Rgb(square, 199, 400), White & 0xFFFFFF);
    EXPECT_EQ(Rgb(square, 200, 400), 0u);
    EXPECT_EQ(Rgb(square, 999, 0), 0u);
    EXPECT_EQ(Rgb(square, 1000, 799), White & 0xFFFFFF);

    guides.Crop = 13;
    TPrepared wide(1200, 800);
    guides.DrawGuides(wide);
    // R = (0, 100, 1200, 700): grey strips of 100 pixels at top and bottom
    EXPECT_EQ(Rgb(wide, 600, 99), White & 0xFFFFFF);
    EXPECT_EQ(Rgb(wide, 600, 100), 0u);
    EXPECT_EQ(Rgb(wide, 0, 699), 0u);
    EXPECT_EQ(Rgb(wide, 600, 700), White & 0xFFFFFF);

    // Contrast 0: a black mask, which leaves the picture alone.
    guides.Contrast = 0;
    TPrepared dark(1200, 800);
    guides.DrawGuides(dark);
    EXPECT_EQ(Rgb(dark, 600, 50), 0u);
}

// The columns of row AY that are not black.
std::vector<int> LitColumns(const TBitmap32 &ABitmap, int AY)
{
    std::vector<int> columns;
    for (int x = 0; x < ABitmap.Width(); ++x)
        if (Rgb(ABitmap, x, AY) != 0)
            columns.push_back(x);
    return columns;
}

std::vector<int> LitRows(const TBitmap32 &ABitmap, int AX)
{
    std::vector<int> rows;
    for (int y = 0; y < ABitmap.Height(); ++y)
        if (Rgb(ABitmap, AX, y) != 0)
            rows.push_back(y);
    return rows;
}

TEST(brxTGuidesImage, GridDividesTheCropRectangleWithoutSpreadingTheRemainder)
{
    brxTGuidesImage guides;
    guides.Grid = true;
    guides.Contrast = 1;
    guides.Divisions = 3;
    guides.Thickness = 0;
    TPrepared bitmap(1000, 300);
    guides.DrawGuides(bitmap);
    // Crop 0: the whole bitmap is divided and nothing is greyed.
    EXPECT_EQ(LitColumns(bitmap, 50), (std::vector<int>{333, 666}));
    EXPECT_EQ(LitRows(bitmap, 50), (std::vector<int>{100, 200}));

    // Inside a crop: the steps come from the crop rectangle, offset by its corner.
    guides.Crop = 1; // R = (350, 0, 650, 300) on 1000 x 300
    TPrepared cropped(1000, 300);
    guides.DrawGuides(cropped);
    EXPECT_EQ(Rgb(cropped, 450, 50), White & 0xFFFFFF);
    EXPECT_EQ(Rgb(cropped, 449, 50), 0u);
    EXPECT_EQ(Rgb(cropped, 551, 50), 0u);
    EXPECT_EQ(Rgb(cropped, 550, 50), White & 0xFFFFFF);
}

TEST(brxTGuidesImage, LinesAre2tPlus1Wide)
{
    const std::vector<std::pair<int, std::vector<int>>> cases{
        {0, {500}},
        {1, {499, 500, 501}},
        {2, {498, 499, 500, 501, 502}},
    };
    for (const auto &[thickness, columns] : cases) {
        brxTGuidesImage guides;
        guides.Grid = true;
        guides.Contrast = 1;
        guides.Divisions = 2;
        guides.Thickness = thickness;
        TPrepared bitmap(1000, 100);
        guides.DrawGuides(bitmap);
        EXPECT_EQ(LitColumns(bitmap, 10), columns) << "thickness " << thickness;
    }
}

TEST(brxTGuidesImage, NoGridBelowTwoDivisions)
{
    for (int divisions : {1, 0, -3}) {
        brxTGuidesImage guides;
        guides.Grid = true;
        guides.Contrast = 1;
        guides.Divisions = divisions;
        TPrepared bitmap(300, 200);
        guides.DrawGuides(bitmap);
        EXPECT_TRUE(LitColumns(bitmap, 100).empty()) << "divisions " << divisions;
        EXPECT_TRUE(LitRows(bitmap, 150).empty()) << "divisions " << divisions;
    }
}

TEST(brxTGuidesImage, RebatementLinesMarkWhereTheSquareOnTheShortSideEnds)
{
    struct TCase
    {
        int W;
        int H;
        bool Line1;
        bool Line2;
        std::vector<int> Columns; // lit columns of row H / 2 (landscape)
        std::vector<int> Rows;    // lit rows of column W / 2 (portrait)
    };
    const std::vector<TCase> cases{
        {1200, 800, true, false, {800}, {}}, // landscape: x = R.left + CH
        {1200, 800, false, true, {400}, {}}, // x = R.right - CH
        {800, 1200, true, false, {}, {400}}, // portrait: y = R.bottom - CW
        {800, 1200, false, true, {}, {800}}, // y = R.top + CW
    };
    for (const TCase &c : cases) {
        brxTGuidesImage guides;
        guides.Contrast = 1;
        guides.Thickness = 0;
        guides.RebatementLine1 = c.Line1;
        guides.RebatementLine2 = c.Line2;
        TPrepared bitmap(c.W, c.H);
        guides.DrawGuides(bitmap);
        if (c.W > c.H) {
            EXPECT_EQ(LitColumns(bitmap, c.H / 2), c.Columns) << c.W << " x " << c.H;
            // over the full height
            EXPECT_EQ(LitRows(bitmap, c.Columns.front()).size(), std::size_t(c.H));
        } else {
            EXPECT_EQ(LitRows(bitmap, c.W / 2), c.Rows) << c.W << " x " << c.H;
            EXPECT_EQ(LitColumns(bitmap, c.Rows.front()).size(), std::size_t(c.W));
        }
    }
}

TEST(brxTGuidesImage, ALineOutsideThePortraitBitmapIsClipped)
{
    // 600 x 898 with crop 13 (2.0): CW = 600, CH = 300, R = (0, 299, 600, 599), so line 1
    // lies at y = 599 - 600 = -1 and line 2 at 299 + 600 = 899, both partly outside.
    brxTGuidesImage guides;
    guides.Contrast = 0.5f;
    guides.Crop = 13;
    guides.Thickness = 2;
    TPrepared plain(600, 898);
    guides.DrawGuides(plain);
    guides.RebatementLine1 = true;
    guides.RebatementLine2 = true;
    TPrepared lined(600, 898);
    guides.DrawGuides(lined);
    // What lies inside the bitmap falls on the grey mask; nothing else changes.
    EXPECT_EQ(lined.Image(), plain.Image());
    EXPECT_EQ(Rgb(lined, 300, 0), Color32(127, 127, 127) & 0xFFFFFF);
    EXPECT_EQ(Rgb(lined, 300, 450), 0u);
}

} // namespace

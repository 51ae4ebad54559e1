/*
 * Checks the rotation helpers against small tables: first turn texts, then degrees, then pixels.
 * Offsets count clockwise quarter turns, and the text "rotate -90" stands for 90 degrees
 * clockwise, so the sign in a text runs against the degrees. The helpers are called on the class
 * itself, which leaves the tests no object to set up.
 */
#include "catalogue/views/brxTImageRotation.h"

#include <gtest/gtest.h>

namespace {

TEST(brxTImageRotation, TheFullImageTurnsByOrientationAndOffsetTogether)
{
    // The expected texts follow from adding degrees modulo 360: "Rotate +90" is 270, so offset 1
    // gives 360, which is "none", and offset 3 gives 540, which is 180. Horizontal, empty and
    // mirrored orientations count as 0 here.
    const struct
    {
        const char *FOrientation;
        int FOffset;
        const char *FRotation;
    } cases[] = {
        // offset 0: the orientation itself, trimmed and lower-cased
        {"Rotate 90 CW", 0, "rotate 90 cw"},
        {"  Rotate -90 ", 0, "rotate -90"},
        {"Horizontal (normal)", 0, "horizontal (normal)"},
        // the table of the other offsets
        {"Rotate +90", 1, "none"},
        {"Rotate +90", 2, "rotate -90"},
        {"Rotate +90", 3, "rotate 180"},
        {"Rotate 180", 1, "rotate +90"},
        {"Rotate 180", 2, "none"},
        {"Rotate 180", 3, "rotate -90"},
        {"Rotate -90", 1, "rotate 180"},
        {"Rotate -90", 2, "rotate +90"},
        {"Rotate -90", 3, "none"},
        {"Horizontal (normal)", 1, "rotate -90"},
        {"", 2, "rotate 180"},
        {"Mirror horizontal", 3, "rotate +90"},
        // negative offsets count the other way round
        {"Rotate 180", -1, "rotate -90"},
        {"Rotate 180", -2, "none"},
        {"Rotate 180", -3, "rotate +90"},
        {"Rotate -90", -1, "none"},
        // outside -3..3: no turn at all
        {"Rotate 180", 4, ""},
        {"Rotate 180", -4, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(brxTImageRotation::FullImage(QString::fromLatin1(c.FOrientation), c.FOffset),
                  QString::fromLatin1(c.FRotation))
            << c.FOrientation << " with offset " << c.FOffset;
}

TEST(brxTImageRotation, TextsAndDegreesMatchAndThePreviewTurnsByTheOffsetAlone)
{
    const struct
    {
        const char *FText;
        int FDegrees;
    } texts[] = {{"none", 0}, {"rotate -90", 90}, {"rotate 180", 180}, {"rotate +90", 270}};
    for (const auto &t : texts) {
        EXPECT_EQ(brxTImageRotation::Degrees(QString::fromLatin1(t.FText)), t.FDegrees) << t.FText;
        EXPECT_EQ(brxTImageRotation::Text(t.FDegrees), QString::fromLatin1(t.FText)) << t.FDegrees;
        // One full turn less must give the same text: 270 - 360 = -90 still reads "rotate +90".
        EXPECT_EQ(brxTImageRotation::Text(t.FDegrees - 360), QString::fromLatin1(t.FText)) << t.FDegrees - 360;
    }
    EXPECT_EQ(brxTImageRotation::Degrees("Rotate 180"), 0) << "the loader compares exactly";
    EXPECT_EQ(brxTImageRotation::Degrees(""), 0);

    // Offsets from -3 to 3 wrap, as in -3 * 90 + 360 = 90, but 4 and -7 give 0 instead of being
    // reduced.
    const int previews[][2] = {{0, 0}, {1, 90}, {-3, 90}, {2, 180}, {-2, 180}, {3, 270}, {-1, 270}, {4, 0}, {-7, 0}};
    for (const auto &p : previews)
        EXPECT_EQ(brxTImageRotation::PreviewDegrees(p[0]), p[1]) << "offset " << p[0];
}

TEST(brxTImageRotation, TurnsClockwise)
{
    // 3 x 2 with a marked top-left pixel.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    // A clockwise quarter turn makes 3 x 2 into 2 x 3 with the old top row as the right column, so
    // (0, 0) lands on (1, 0). 45 is no quarter turn and leaves the image as it was.
    const struct
    {
        int FDegrees;
        QSize FSize;
        QPoint FTopLeftGoes;
    } cases[] = {{0, {3, 2}, {0, 0}}, {90, {2, 3}, {1, 0}}, {180, {3, 2}, {2, 1}}, {270, {2, 3}, {0, 2}}, {45, {3, 2}, {0, 0}}};
    for (const auto &c : cases) {
        const QImage turned = brxTImageRotation::Turn(image, c.FDegrees);
        ASSERT_EQ(turned.size(), c.FSize) << c.FDegrees;
        EXPECT_EQ(turned.pixel(c.FTopLeftGoes), qRgb(255, 0, 0)) << c.FDegrees;
    }
    EXPECT_TRUE(brxTImageRotation::Turn(QImage(), 90).isNull());
}

} // namespace

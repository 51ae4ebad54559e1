// The stored picture following the LIVEVIEW blob of a catalogue's current row, on a
// private copy of the repository database.
#include "camera/core/TThreadJpeg.h"
#include "liveview/overlays/BRXGR32OverlayDBImage.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "platform/db/brxTDBTransaction.h"
#include "tests/liveview/overlays/OverlaySamples.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

using namespace vtest;

namespace {

// Both a whole picture and a cut one are made from these bytes. JPEG is lossy, so the decoded
// colour may differ a little from AColour and is compared through Near.
QByteArray SolidJpeg(TColor32 AColour)
{
    TThreadJpeg jpeg;
    jpeg.SetBitmap(SolidImage(96, 64, AColour));
    return jpeg.SaveToData(95);
}

// The two colours must differ in grey level as well as in hue, since the rows are told apart again
// after SetGrayscale.
constexpr TColor32 Orange = 0xFFF08020;
constexpr TColor32 Teal = 0xFF2090A0;

// Allows a difference of 3 for the loss in JPEG coding; an exact comparison with Orange or Teal
// could fail on a correctly loaded picture.
bool Near(TColor32 AActual, TColor32 AExpected)
{
    return ColorNear(ColorOf(AActual), ColorOf(AExpected), 3);
}

// Catalogue rows 1..5: an orange picture, none, a broken one, one cut short, a teal one.
struct DBImageTest : ::testing::Test
{
    void SetUp() override
    {
        brxTDBConnection connection = FDatabase.Connection();
        ASSERT_TRUE(connection.IsOpen()) << connection.LastError().toStdString();
        // Encoded once and used twice: row 4 holds the first half of exactly the bytes that row 5
        // holds whole, so the cut is the one difference between them.
        const QByteArray teal = SolidJpeg(Teal);
        // The order is the script of the first test: Next() walks these rows in turn. The default
        // QVariant binds as SQL NULL.
        const QVariant blobs[] = {SolidJpeg(Orange), QVariant(), QByteArray("no picture"), teal.left(teal.size() / 2),
                                  teal};
        brxTDBTransaction transaction(connection);
        for (int i = 0; i < int(std::size(blobs)); ++i)
            ASSERT_EQ(connection.ExecuteRows(QStringLiteral("INSERT INTO IMAGE (ID, SRC_PATH, SRC_FILE_NAME, LIVEVIEW) "
                                                            "VALUES (?, ?, ?, ?)"),
                                             {i + 1, QStringLiteral("/captures/"), QStringLiteral("IMG_%1.JPG").arg(i + 1),
                                              blobs[i]}),
                      1);
        // Committed before the data set opens, so that its query finds all five rows. IDs are i +
        // 1, and ORDER BY ID keeps the array's order.
        ASSERT_TRUE(transaction.Commit());
        FDataSet.SetConnection(&FDatabase.Factory());
        FDataSet.SetSQL(QStringLiteral("SELECT ID, SRC_FILE_NAME, LIVEVIEW FROM IMAGE ORDER BY ID"));
        FDataSet.SetKeyFields(QStringLiteral("ID"));
        ASSERT_TRUE(FDataSet.Open()) << FDataSet.LastError().toStdString();
        FSource.SetDataSet(&FDataSet);
    }

    BRXGR32OverlayDBImage *Layer() const { return FRig.Viewer->DBImageLayer(); }
    // Takes the centre, (48, 32) in a 96 x 64 picture, from the layer's stored picture and not
    // from the screen, so opacity and layout have no influence.
    TColor32 Middle() const
    {
        const TBitmap32 &picture = Layer()->Picture();
        return picture.Pixel(picture.Width() / 2, picture.Height() / 2);
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // viewer with its layer goes before the source, the data set and the database it reads from.
    TestDatabase FDatabase{QStringLiteral("brxRepository")};
    brxTDataSet FDataSet;
    brxTDataSource FSource;
    TViewerRig FRig{OverlayFrameWidth, OverlayFrameHeight};
};

} // namespace

TEST_F(DBImageTest, FollowsTheCurrentRowAndKeepsTheLastPictureForRowsWithout)
{
    EXPECT_EQ(Layer()->DataField(), QStringLiteral("LIVEVIEW"));
    EXPECT_EQ(Layer()->Picture().Width(), 100) << "a dark green square before any picture";
    EXPECT_EQ(Layer()->Picture().Pixel(50, 50), BRXGR32OverlayDBImage::EmptyColor);

    // Attaching the source is enough to load row 1; the data set is already open and does not move
    // here.
    Layer()->SetDataSource(&FSource);
    EXPECT_EQ(Layer()->Picture().Width(), 96) << "the first row's picture";
    EXPECT_TRUE(Near(Middle(), Orange));

    struct TStep
    {
        const char *Row;
        TColor32 Expected;
    };
    // One entry for each Next(), for rows 2 to 5. The first three expect Orange from row 1, which
    // shows that a failed decode leaves the old picture whole.
    const TStep steps[] = {
        {"a null blob keeps the last picture", Orange},
        {"a blob that is no picture keeps it", Orange},
        {"a picture cut short keeps it", Orange},
        {"the next picture", Teal},
    };
    for (const TStep &s : steps) {
        SCOPED_TRACE(s.Row);
        FDataSet.Next();
        EXPECT_TRUE(Near(Middle(), s.Expected));
    }
    EXPECT_FALSE(Layer()->Field().isNull());

    // Grey decodes the current row again; the previous rows' picture does not come back.
    Layer()->SetGrayscale(true);
    // The same pixel on both sides: it must equal the grey of its own intensity, which holds for a
    // pixel without colour. The next check ties that grey to Teal.
    EXPECT_EQ(Middle(), Gray32(Intensity(Layer()->Picture().Pixel(48, 32))));
    EXPECT_TRUE(Near(Middle(), Gray32(Intensity(Teal))));
    FDataSet.First();
    EXPECT_TRUE(Near(Middle(), Gray32(Intensity(Orange))));

    // Another field: one that does not exist changes nothing.
    Layer()->SetDataField(QStringLiteral("NO_SUCH_FIELD"));
    EXPECT_TRUE(Layer()->Field().isNull());
    // Row 5 is teal, so the orange grey left from row 1 proves that nothing was loaded through the
    // unknown field.
    FDataSet.Last();
    EXPECT_TRUE(Near(Middle(), Gray32(Intensity(Orange))));
}

TEST_F(DBImageTest, LaidOverTheLivePictureAtItsOpacity)
{
    Layer()->SetDataSource(&FSource);
    FDataSet.Last();
    Layer()->SetOpacity(128);
    Layer()->SetEnabled(true);
    FRig.Show(OverlayFrame());
    const QImage shot = FRig.Show(OverlayFrame());
    // Over the whole fitted picture (960 x 640 at scale 100), stretched from 96 x 64.
    for (const QPoint p : {QPoint(0, 0), QPoint(480, 100), QPoint(200, 500), QPoint(959, 639)}) {
        // The frame's own grey at p: the ramp in the upper 320 rows, and below them 60 left of
        // OverlayEdgeX and 200 from there on.
        const TColor32 under = Gray32(p.y() < 320 ? RampLevel(p.x()) : (p.x() < OverlayEdgeX ? 60 : 200));
        // The blend starts from Middle(), the decoded colour, and not from Teal, so the JPEG loss
        // does not add to the tolerance of 3.
        EXPECT_TRUE(PixelIs(shot, p, ColorOf(BlendRegEx(Middle(), under, 128)), 3));
    }

    // Hidden with the other layers, and off again.
    FRig.Viewer->SetHideLayers(true);
    EXPECT_TRUE(PixelIs(FRig.Show(OverlayFrame()), {480, 100}, QColor(RampLevel(480), RampLevel(480), RampLevel(480))));
    FRig.Viewer->SetHideLayers(false);
    // Hiding is lifted first, so from here the layer's own switch alone keeps the picture bare.
    Layer()->SetEnabled(false);
    EXPECT_FALSE(Layer()->Visible());
    EXPECT_TRUE(PixelIs(FRig.Show(OverlayFrame()), {480, 100}, QColor(RampLevel(480), RampLevel(480), RampLevel(480))));
}

/*
 * Checks that a picture stored in a database field reaches the GPU display's extra image as the
 * dataset moves from row to row. Small JPEG and PNG pictures are written to a test database, read
 * by a dataset and passed through a data source to the bridge, which loads them into the display's
 * texture. The checks look at that texture and at a shot of the rendered display. The rows are
 * visited strictly in ID order, because what is expected at a null or unreadable row is the
 * picture left by the row before it.
 */
#include "camera/core/TThreadJpeg.h"
#include "liveview/gl/BRXGLDBImage.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/gl/brxTGLLVSceneViewer.h"
#include "platform/dataset/brxTDataColumn.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "platform/db/brxTDBTransaction.h"
#include "tests/liveview/gl/GLDisplayRig.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/db/TestDatabase.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// JPEG changes even a flat colour slightly, which is why the tests allow a difference of 3 for
// pictures made here.
QByteArray Jpeg(const QColor &AColour)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(AColour);
    TThreadJpeg jpeg;
    jpeg.SetBitmap(picture);
    return jpeg.SaveToData(95);
}

// PNG is lossless, so the colour read back from the texture must match exactly.
QByteArray Png(const QColor &AColour)
{
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(AColour);
    QByteArray bytes;
    // The buffer writes straight into the byte array and has to be opened first, or the save would
    // fail and leave it empty.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Catalogue rows whose LIVEVIEW field holds a JPEG, nothing, bytes that are no picture
// and a PNG, shown through the bridge on a GPU display.
class BRXGLDBImageTest : public ::testing::Test
{
protected:
    // The rows are inserted here and not in a constructor because googletest's fatal checks can
    // only be used in functions that return void.
    void SetUp() override
    {
        brxTDBConnection connection = FDatabase.Connection();
        brxTDBTransaction transaction(connection);
        // The second row holds a null of byte array type, which is stored as NULL and not as an
        // empty picture.
        const QVariantList rows[] = {
            {1, QStringLiteral("a.jpg"), Jpeg(QColor(0, 255, 0))},
            {2, QStringLiteral("b.jpg"), QVariant(QMetaType(QMetaType::QByteArray))},
            {3, QStringLiteral("c.jpg"), QByteArray("not a picture at all")},
            {4, QStringLiteral("d.png"), Png(QColor(0, 0, 255))},
        };
        for (const QVariantList &row : rows)
            ASSERT_EQ(connection.ExecuteRows(QStringLiteral("INSERT INTO IMAGE (ID, SRC_PATH, SRC_FILE_NAME, LIVEVIEW) "
                                                            "VALUES (?, '/captures', ?, ?)"),
                                             row),
                      1)
                << connection.LastError().toStdString();
        ASSERT_TRUE(transaction.Commit());
        FDataSet.SetConnection(&FDatabase.Factory());
        // The fixed order lets each Next in the tests land on a known row. The dataset is left
        // closed, so a test can connect its bridge before opening it.
        FDataSet.SetSQL(QStringLiteral("SELECT ID, SRC_FILE_NAME, LIVEVIEW FROM IMAGE ORDER BY ID"));
        FDataSet.SetKeyFields(QStringLiteral("ID"));
        FSource.SetDataSet(&FDataSet);
    }

    // The colour the display's extra image has in its middle.
    QColor ExtraColour()
    {
        // Taken from the texture and not from the screen, so it tells what was loaded even while
        // the extra image is not shown.
        const QImage &extra = FRig.Viewer().Texture(TGLLVTextureSlot::ExtraImage).Image();
        return extra.pixelColor(extra.width() / 2, extra.height() / 2);
    }

    // The database comes first and so is destroyed last, after the dataset and the source that
    // depend on it.
    vtest::TestDatabase FDatabase{QStringLiteral("brxRepository")};
    brxTDataSet FDataSet;
    brxTDataSource FSource;
    vtest::TGLDisplayRig FRig{QSize(120, 80)};
};

TEST_F(BRXGLDBImageTest, FollowsTheRowsFieldAndKeepsThePictureForNullOrUnreadableBytes)
{
    // Being local, the bridge goes away before the dataset, source and display it is connected to.
    BRXGLDBImage bridge;
    EXPECT_EQ(bridge.DataField(), QStringLiteral("LIVEVIEW"));
    bridge.SetDisplay(&FRig.Display());
    bridge.SetDataSource(&FSource);
    // Opening puts the dataset on the first row, and that alone must load its picture; no Next is
    // needed.
    ASSERT_TRUE(FDataSet.Open()) << FDataSet.LastError().toStdString();
    ASSERT_NE(bridge.Field(), nullptr);
    EXPECT_TRUE(bridge.Field()->FBlob);

    // The extra image is not enabled yet, so loading does not wait for it to be shown.
    EXPECT_TRUE(vtest::ColorNear(ExtraColour(), QColor(0, 255, 0), 3));
    bridge.SetEnabled(true);
    // At full opacity the green covers the black frame completely, so the shot can be compared
    // with the pure colour.
    bridge.SetOpacity(1);
    FRig.Show(vtest::UniformFrame(120, 80, 0xFF000000u));
    EXPECT_TRUE(vtest::PixelIs(FRig.Shot(), QPoint(60, 40), QColor(0, 255, 0), 3));

    FDataSet.Next(); // null: the picture stays
    EXPECT_TRUE(vtest::ColorNear(ExtraColour(), QColor(0, 255, 0), 3));
    // A null is an ordinary value and logs nothing, unlike the unreadable bytes of the next row.
    EXPECT_TRUE(FRig.Logs.isEmpty());

    FDataSet.Next(); // unreadable: logged, the picture stays
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(FRig.Logs.size(), 1);
    EXPECT_EQ(FRig.Logs[0], QStringLiteral("ERR: BRXGLDBImage: the LIVEVIEW field holds no readable picture (20 bytes)"));
    EXPECT_TRUE(vtest::ColorNear(ExtraColour(), QColor(0, 255, 0), 3));
    EXPECT_TRUE(vtest::PixelIs(FRig.Shot(), QPoint(60, 40), QColor(0, 255, 0), 3));

    FDataSet.Next(); // a PNG
    EXPECT_TRUE(vtest::ColorNear(ExtraColour(), QColor(0, 0, 255), 0));
    EXPECT_TRUE(vtest::PixelIs(FRig.Shot(), QPoint(60, 40), QColor(0, 0, 255), 2));
}

TEST_F(BRXGLDBImageTest, PassesItsSettingsOnAndWorksWithoutADisplay)
{
    BRXGLDBImage bridge;
    bridge.SetDataSource(&FSource);
    ASSERT_TRUE(FDataSet.Open());
    // Settings and row changes without a display must neither crash nor get lost: the bridge still
    // remembers that it is enabled.
    bridge.SetEnabled(true); // nothing to pass on to
    FDataSet.Next();
    EXPECT_TRUE(bridge.Enabled());

    bridge.SetDisplay(&FRig.Display());
    // Set again although it is already true: now that there is a display, the call has to get
    // through to it.
    bridge.SetEnabled(true);
    bridge.SetGrayscale(true);
    bridge.SetOpacity(0.4f);
    EXPECT_TRUE(FRig.Display().ExtraImageShow());
    EXPECT_TRUE(FRig.Display().ExtraImageGrayscale());
    EXPECT_FLOAT_EQ(float(FRig.Display().ExtraImageOpacity()), 0.4f);
    bridge.SetEnabled(false);
    EXPECT_FALSE(FRig.Display().ExtraImageShow());

    // Another field name: one the dataset lacks links to nothing.
    bridge.SetDataField(QStringLiteral("THUMB"));
    // THUMB is not among the selected columns, and the link to LIVEVIEW must not survive the
    // change of name.
    EXPECT_EQ(bridge.Field(), nullptr);
}

} // namespace

/*
 * Drives a group box in a real window with simulated mouse events to check folding by its caption.
 * The fixture gives it one visible and one hidden label: folding must hide the content and keep
 * the full height, and unfolding must bring back both without showing the hidden label.
 */
#include "foundation/widgets/BRXTsGroupBox.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class BRXTsGroupBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Layout and labels are children of Box, which deletes them.
        auto *layout = new QVBoxLayout(&Box);
        Inside = new QLabel(QStringLiteral("inside"), &Box);
        Hidden = new QLabel(QStringLiteral("hidden"), &Box);
        Hidden->hide();
        layout->addWidget(Inside);
        layout->addWidget(Hidden);
        layout->addStretch();
        Box.resize(200, 120);
        Box.show();
        // The tests rely on isVisible() and mouse events, so the window must be up first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Box));
    }

    BRXTsGroupBox Box{QStringLiteral("Options")};
    QLabel *Inside = nullptr;
    QLabel *Hidden = nullptr;
};

TEST_F(BRXTsGroupBoxTest, OnlyAnExpandableBoxFolds)
{
    Box.SetExpanded(false);
    EXPECT_TRUE(Box.Expanded());
    // The value -1 means that no full height is stored.
    EXPECT_EQ(Box.FullHeight(), -1);
    QTest::mouseClick(&Box, Qt::LeftButton, {}, QPoint(30, 5));
    EXPECT_TRUE(Box.Expanded()) << "a caption click does nothing unless expandable";
    EXPECT_EQ(Box.height(), 120);
}

TEST_F(BRXTsGroupBoxTest, CaptionClickFoldsAndUnfolds)
{
    Box.SetExpandable(true);
    // CaptionBand - 1 is the last row that still belongs to the band.
    QTest::mouseClick(&Box, Qt::RightButton, {}, QPoint(30, BRXTsGroupBox::CaptionBand - 1));
    EXPECT_FALSE(Box.Expanded()) << "any button on the caption band";
    EXPECT_EQ(Box.FullHeight(), 120);
    EXPECT_LT(Box.height(), 40);
    EXPECT_FALSE(Inside->isVisible());

    QTest::mouseClick(&Box, Qt::LeftButton, {}, QPoint(30, BRXTsGroupBox::CaptionBand + 20));
    EXPECT_FALSE(Box.Expanded()) << "below the band nothing happens";

    QTest::mouseClick(&Box, Qt::LeftButton, {}, QPoint(30, 3));
    EXPECT_TRUE(Box.Expanded());
    EXPECT_EQ(Box.height(), 120);
    EXPECT_TRUE(Inside->isVisible());
    EXPECT_FALSE(Hidden->isVisible()) << "what was hidden before stays hidden";

    Box.SetExpanded(true);
    EXPECT_EQ(Box.height(), 120) << "no change, nothing happens";
}

TEST_F(BRXTsGroupBoxTest, CaptionBandIsHotWhileThePointerIsOnIt)
{
    Box.SetExpandable(true);
    // A move to where the pointer already is (as another test may have left it) is no move.
    QTest::mouseMove(&Box, QPoint(120, 100));
    QTest::mouseMove(&Box, QPoint(30, 5));
    EXPECT_TRUE(Box.CaptionHot());
    EXPECT_EQ(Box.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&Box, QPoint(30, 110)); // below the content
    EXPECT_FALSE(Box.CaptionHot());
    QTest::mouseMove(&Box, QPoint(30, 5));
    // The leave event is sent directly, so the result does not depend on moving the real pointer
    // out of the window.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&Box, &leave);
    EXPECT_FALSE(Box.CaptionHot());
}

} // namespace

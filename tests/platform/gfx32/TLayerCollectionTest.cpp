/*
 * Checks how a layer collection owns, orders, hit-tests and reports on its layers, without any
 * view. A layer joins the collection in its constructor, on top of those already there, and leaves
 * it when deleted; destroying the collection destroys the rest. Mouse calls go through the
 * collection, which remembers the pressed layer until the release, and changes to a layer come out
 * as signals of the collection.
 */
#include "platform/gfx32/BRXGR32Overlay.h"
#include "platform/gfx32/TLayerCollection.h"
#include "platform/gfx32/TPositionedLayer.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include <vector>

namespace {

TPositionedLayer *PlacedLayer(TLayerCollection &ALayers, const TFloatRect &ALocation, bool AMouseEvents)
{
    // The returned pointer is for access only: the collection owns the layer.
    auto *layer = new TPositionedLayer(&ALayers);
    layer->SetLocation(ALocation);
    layer->SetMouseEvents(AMouseEvents);
    return layer;
}

} // namespace

TEST(TLayerCollectionTest, OwnsItsLayersAndLetsThemLeave)
{
    auto layers = std::make_unique<TLayerCollection>();
    QSignalSpy removed(layers.get(), &TLayerCollection::LayerRemoved);
    auto *bottom = new TPositionedLayer(layers.get());
    auto *overlay = new BRXGR32Overlay(layers.get());
    auto *top = new TPositionedLayer(layers.get());
    ASSERT_EQ(layers->Count(), 3);
    EXPECT_EQ(bottom->Index(), 0);
    EXPECT_EQ(overlay->Index(), 1);
    EXPECT_EQ(top->Index(), 2);
    EXPECT_EQ(overlay->LayerCollection(), layers.get());

    // Removing the middle layer must close the gap, so the top one moves from index 2 to 1.
    delete overlay;
    ASSERT_EQ(layers->Count(), 2);
    EXPECT_EQ(layers->Items(1), top);
    EXPECT_EQ(top->Index(), 1);
    EXPECT_EQ(removed.count(), 1);

    // A QPointer turns null when its object is destroyed, so it can be read after the collection
    // has gone, where a raw pointer would dangle.
    QPointer<TPositionedLayer> watchBottom(bottom), watchTop(top);
    layers.reset();
    EXPECT_TRUE(watchBottom.isNull());
    EXPECT_TRUE(watchTop.isNull());
}

TEST(TLayerCollectionTest, FindsTheTopmostLayerWithMouseEvents)
{
    TLayerCollection layers;
    auto *picture = PlacedLayer(layers, {10, 10, 30, 30}, true);
    // Covers both other layers but takes no mouse events, so a hit test must look through it.
    auto *overlay = PlacedLayer(layers, {0, 0, 100, 100}, false);
    auto *badge = PlacedLayer(layers, {20, 20, 40, 40}, true);
    struct TCase
    {
        int X, Y;
        TCustomLayer *Expected;
    };
    const TCase cases[] = {
        {15, 15, picture}, // the overlay above lets the mouse through
        {25, 25, badge},   // the topmost of two
        {35, 35, badge},
        {30, 15, nullptr}, // right edge lies outside
        {50, 50, nullptr},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(layers.FindLayerAtPos(c.X, c.Y), c.Expected) << c.X << "," << c.Y;
    badge->SetVisible(false);
    EXPECT_EQ(layers.FindLayerAtPos(25, 25), picture) << "a hidden layer is never hit";
    EXPECT_FALSE(overlay->MouseEvents());
}

TEST(TLayerCollectionTest, APressHoldsTheMouseUntilItsRelease)
{
    TLayerCollection layers;
    auto *picture = PlacedLayer(layers, {10, 10, 30, 30}, true);
    EXPECT_EQ(layers.MouseMove(50, 50), nullptr);
    EXPECT_EQ(layers.MouseDown(15, 15), picture);
    EXPECT_EQ(layers.MouseListener(), picture);
    EXPECT_EQ(layers.MouseMove(90, 90), picture) << "dragged off the layer, it still holds the mouse";
    EXPECT_EQ(layers.MouseUp(90, 90), picture);
    EXPECT_EQ(layers.MouseListener(), nullptr);
    EXPECT_EQ(layers.MouseMove(90, 90), nullptr);

    // Press again so that the layer is deleted while it holds the mouse.
    layers.MouseDown(15, 15);
    delete picture;
    EXPECT_EQ(layers.MouseListener(), nullptr) << "a freed layer cannot hold the mouse";
}

TEST(TLayerCollectionTest, ChangesAreReportedOnceAfterAnUpdate)
{
    TLayerCollection layers;
    auto *layer = PlacedLayer(layers, {0, 0, 10, 10}, false);
    // Connected after the layer was placed, so the changes made while setting it up are not
    // counted.
    QSignalSpy whole(&layers, &TLayerCollection::LayerUpdated);
    std::vector<TRect> areas;
    QObject::connect(&layers, &TLayerCollection::AreaUpdated, [&areas](const TRect &AArea) { areas.push_back(AArea); });

    layer->SetLocation({0, 0, 10, 10});
    EXPECT_EQ(whole.count(), 0) << "the same location is no change";
    layer->SetLocation({5, 0, 15, 10});
    EXPECT_EQ(whole.count(), 1);

    // Three changes inside the bracket, one of them a mere area, come out as a single whole-layer
    // signal at EndUpdate.
    layer->BeginUpdate();
    layer->SetLocation({6, 0, 16, 10});
    layer->SetVisible(false);
    layer->Changed(Rect(1, 1, 2, 2));
    EXPECT_EQ(whole.count(), 1);
    layer->EndUpdate();
    EXPECT_EQ(whole.count(), 2);
    EXPECT_TRUE(areas.empty()) << "a whole-layer change covers the area";

    layer->BeginUpdate();
    layer->Changed(Rect(1, 1, 2, 2));
    layer->Changed(Rect(4, 4, 6, 6));
    layer->EndUpdate();
    ASSERT_EQ(areas.size(), 1u);
    // The two areas are merged into their bounding rectangle: (1, 1)-(2, 2) and (4, 4)-(6, 6) give
    // (1, 1)-(6, 6).
    EXPECT_EQ(areas[0], Rect(1, 1, 6, 6));
}

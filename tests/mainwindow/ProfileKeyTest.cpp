// The profile key table as one vocabulary: every key once, the families and their sizes,
// a control for every key that has one, save's order, and the colour forms.

#include "mainwindow/profiles/brxTProfileColour.h"
#include "mainwindow/profiles/brxTProfileKey.h"

#include <QPalette>
#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using A = brxTProfileAccess;

TEST(ProfileKeyTable, HoldsTheWindowsKeysOnceEachInTheirFamilies)
{
    const auto keys = brxTProfileKey::All();
    ASSERT_EQ(keys.size(), 241u);
    // Holds the exact key strings, so a key listed twice is caught even if another is missing and
    // the total of 241 still comes out right.
    QSet<QString> seen;
    std::map<std::string, int> families;
    for (const brxTProfileKey &row : keys) {
        EXPECT_FALSE(seen.contains(row.Key())) << row.FKey;
        seen.insert(row.Key());
        // Find must hand back the address of the table's own row, not an equal copy. All must
        // therefore give a view of that same storage, because the rows of a copied container would
        // have other addresses.
        EXPECT_EQ(brxTProfileKey::Find(row.Key()), &row);
        // The family is the text before the first dot, so ASK.1.CAPTION counts under ASK. By that
        // rule LV.GLOverlayImageShow would fall under LV, so the longer prefix is tested
        // afterwards and overrides it.
        QString family = row.Key().section(QLatin1Char('.'), 0, 0);
        if (row.Key().startsWith(QLatin1String("LV.GL")))
            family = QStringLiteral("LV.GL");
        ++families[family.toStdString()];
    }
    const std::map<std::string, int> expected = {
        {"Body", 8},    {"Storage", 5}, {"Flash", 13}, {"VIEW", 1},  {"MainMenu", 3}, {"Ask", 1},
        {"ASK", 18},    {"IPTC", 13},   {"LV.GL", 66}, {"LV", 54},   {"FS", 6},       {"PULSE", 2},
        {"BULB", 1},    {"BURST", 4},   {"HDR", 4},    {"TL", 13},   {"IB", 1},       {"TRWEB", 4},
        {"TRSOUND", 6}, {"TRTCPIP", 3}, {"TRSPEECH", 1}, {"TRMOTION", 14},
    };
    // Map equality fails on a missing family, an extra one or a different count. The expected
    // sizes add up to the 241 asserted above, so a new key changes both numbers.
    EXPECT_EQ(families, expected);
    // Keys are compared exactly: the two Ask families differ in case only.
    EXPECT_NE(brxTProfileKey::Find(QStringLiteral("Ask.mnuViewAsk")), nullptr);
    EXPECT_EQ(brxTProfileKey::Find(QStringLiteral("ask.mnuViewAsk")), nullptr);
}

TEST(ProfileKeyTable, NamesAControlForEveryKeyAndAPlaceInSavesOrder)
{
    std::set<int> orders;
    for (const brxTProfileKey &row : brxTProfileKey::All()) {
        // insert reports false for a number already taken; gaps between places are allowed.
        EXPECT_TRUE(orders.insert(row.FSaveOrder).second) << row.FKey << " shares its save place";
        const bool controlless = row.FAccess == A::FrameLayer || row.FAccess == A::AskField ||
                                 row.FAccess == A::LVImageSize;
        // Both sides are booleans: the control must be null exactly for the three access kinds
        // above. LV.btnLVHistogram makes the right side false whatever its access, so that row
        // must name a control.
        EXPECT_EQ(row.FControl == nullptr, controlless && QLatin1String(row.FKey) != QLatin1String("LV.btnLVHistogram"))
            << row.FKey;
        if (row.FAccess == A::PanelProperty || row.FAccess == A::PanelColour) {
            EXPECT_TRUE(row.Key().startsWith(QLatin1String("LV.GL"))) << row.FKey;
        }
        if (row.FAccess == A::PanelColour || row.FAccess == A::ColourBar) {
            EXPECT_EQ(row.FKind, brxTProfileKind::Colour) << row.FKey;
        }
    }
    // Save writes the View menu before the Ask menu, and those before the fields' texts.
    const auto place = [](const char *AKey) { return brxTProfileKey::Find(QLatin1String(AKey))->FSaveOrder; };
    // Only the relative order is pinned, so keys can be inserted between these. Each key named
    // here must exist, as place dereferences what Find returns.
    EXPECT_LT(place("Flash.cbFlashCompGroupBTTLAA"), place("MainMenu.mnuViewMetaData"));
    EXPECT_LT(place("MainMenu.mnuViewLayers"), place("Ask.mnuViewAsk"));
    EXPECT_LT(place("Ask.mnuViewAsk"), place("ASK.1.CAPTION"));
    EXPECT_LT(place("Storage.FileName"), place("IPTC.City"));
    EXPECT_LT(place("LV.GLOverlayImageShow"), place("LV.GLOverlayImageOpacity"));
    EXPECT_LT(place("BURST.mnuBurstAutoSync"), place("PULSE.cbPulseSubfolders"));
    EXPECT_LT(place("TRMOTION.colTriggerMotionColor"), place("TRMOTION.tbTriggerMotionDots"));
    EXPECT_LT(place("TRMOTION.TargetPoints"), place("TRMOTION.tbTriggerMotionLightingAdjustment"));
}

TEST(ProfileColour, StoredColoursBecomeOpaqueLayerColoursAndBack)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0xAB, 0xCD, 0xEF));
    const struct
    {
        delphi::TColor stored;
        TColor32 layer;
        // Differs from stored for the system colours, since the layer holds only the resolved
        // colour: 0xFF000005 becomes 0xFF123456 and comes back as 0x563412, with red in the low
        // byte, not as a system index.
        delphi::TColor savedBack;
    } cases[] = {
        {0x0000FF, 0xFFFF0000u, 0x0000FF}, // red
        {0xFF0000, 0xFF0000FFu, 0xFF0000}, // blue
        {0x008000, 0xFF008000u, 0x008000},
        {0x000000, 0xFF000000u, 0x000000},
        // System colours (window, highlight) take the palette's colour of now.
        {static_cast<delphi::TColor>(0xFF000005u), 0xFF123456u, 0x563412},
        {static_cast<delphi::TColor>(0xFF00000Du), 0xFFABCDEFu, 0xEFCDAB},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(brxTProfileColour::ToLayer(c.stored, palette), c.layer);
        EXPECT_EQ(brxTProfileColour::FromLayer(c.layer), c.savedBack);
    }
    EXPECT_EQ(brxTProfileColour::Resolve(0x0000FF, palette), 0x0000FF);
}

} // namespace

/*
 * Pins down the body table of the camera core: the number, name and maker of each body, the order
 * of the lists offered to the user interface, and the answers to what a body can do. The tests
 * write bodies as plain numbers and cast them to brxTBody, so a shift in the enum's order shows up
 * as a failure. Nikon bodies take 0 to 43 and Canon bodies 44 to 98, and the list sizes of 44 and
 * 55 rest on that split. No test leaves state behind for another.
 */
#include "camera/core/brxTBody.h"
#include "camera/core/brxBodyLists.h"
#include "camera/core/brxCamFeatures.h"

#include <QComboBox>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// One row ties an enum value, written as its number, to the exact name and the maker expected for
// it.
struct BodyCase
{
    int body;
    const char *name;
    brxTManufacturer maker;
};

TEST(brxTBody, NamesAndMakersOfTheBodyTable)
{
    const BodyCase cases[] = {
        {0, "Nikon 1V3", brxNikon},
        {1, "Nikon Df", brxNikon},
        {2, "Nikon D3", brxNikon},
        {3, "Nikon D3S", brxNikon},
        {4, "Nikon D3X", brxNikon},
        {5, "Nikon D4", brxNikon},
        {6, "Nikon D4S", brxNikon},
        {7, "Nikon D40", brxNikon},
        {8, "Nikon D40X", brxNikon},
        {9, "Nikon D5", brxNikon},
        {10, "Nikon D60", brxNikon},
        {11, "Nikon D80", brxNikon},
        {12, "Nikon D90", brxNikon},
        {13, "Nikon D200", brxNikon},
        {14, "Nikon D300", brxNikon},
        {15, "Nikon D300S", brxNikon},
        {16, "Nikon D500", brxNikon},
        {17, "Nikon D6", brxNikon},
        {18, "Nikon D600", brxNikon},
        {19, "Nikon D610", brxNikon},
        {20, "Nikon D700", brxNikon},
        {21, "Nikon D750", brxNikon},
        {22, "Nikon D780", brxNikon},
        {23, "Nikon D800", brxNikon},
        {24, "Nikon D800E", brxNikon},
        {25, "Nikon D810", brxNikon},
        {26, "Nikon D810A", brxNikon},
        {27, "Nikon D850", brxNikon},
        {28, "Nikon D5000", brxNikon},
        {29, "Nikon D5100", brxNikon},
        {30, "Nikon D5200", brxNikon},
        {31, "Nikon D5300", brxNikon},
        {32, "Nikon D5500", brxNikon},
        {33, "Nikon D5600", brxNikon},
        {34, "Nikon D7000", brxNikon},
        {35, "Nikon D7100", brxNikon},
        {36, "Nikon D7200", brxNikon},
        {37, "Nikon D7500", brxNikon},
        {38, "Nikon Z5", brxNikon},
        {39, "Nikon Z50", brxNikon},
        {40, "Nikon Z6", brxNikon},
        {41, "Nikon Z6II", brxNikon},
        {42, "Nikon Z7", brxNikon},
        {43, "Nikon Z7II", brxNikon},
        {44, "1D Mark III", brxCanon},
        {45, "1Ds Mark III", brxCanon},
        {46, "40D", brxCanon},
        {47, "450D/Rebel Xsi/Kiss X2", brxCanon},
        {48, "1000D/Rebel XS/Kiss F", brxCanon},
        {49, "50D", brxCanon},
        {50, "5D Mark II", brxCanon},
        {51, "500D/Rebel T1i/Kiss X3", brxCanon},
        {52, "7D", brxCanon},
        {53, "1D Mark IV", brxCanon},
        {54, "550D/Rebel T2i/Kiss X4", brxCanon},
        {55, "60D", brxCanon},
        {56, "600D/Rebel T3i", brxCanon},
        {57, "1100D/Rebel T3", brxCanon},
        {58, "5D Mark III", brxCanon},
        {59, "650D/Rebel T4i", brxCanon},
        {60, "1D X", brxCanon},
        {61, "6D", brxCanon},
        {62, "1D C", brxCanon},
        {63, "100D/Kiss X7/REBEL SL1", brxCanon},
        {64, "700D/Kiss X7i/REBEL T5i", brxCanon},
        {65, "750D/REBEL T6i/Kiss X8i", brxCanon},
        {66, "760D/T6s/8000D", brxCanon},
        {67, "800D/Rebel T7i/Kiss X9i", brxCanon},
        {68, "1200D/Kiss X70/T5/Hi", brxCanon},
        {69, "1300D/X80/T6", brxCanon},
        {70, "70D", brxCanon},
        {71, "80D", brxCanon},
        {72, "7D Mark II", brxCanon},
        {73, "77D/9000D", brxCanon},
        {74, "5D Mark IV", brxCanon},
        {75, "5DS/5DS R", brxCanon},
        {76, "1D X Mark II", brxCanon},
        {77, "6D Mark II", brxCanon},
        {78, "200D/Rebel SL2/Kiss X9", brxCanon},
        {79, "M50/Kiss M", brxCanon},
        {80, "M100", brxCanon},
        {81, "1500D/2000D/Rebel T7/Kiss X90", brxCanon},
        {82, "3000D/4000D/Rebel T100", brxCanon},
        {83, "R", brxCanon},
        {84, "RP", brxCanon},
        {85, "250D/Rebel SL3/Kiss X10/200D MkII", brxCanon},
        {86, "M6 Mark II", brxCanon},
        {87, "90D", brxCanon},
        {88, "M200", brxCanon},
        {89, "M50 Mark II", brxCanon},
        {90, "R5", brxCanon},
        {91, "R6", brxCanon},
        {92, "850D/Rebel T8i/Kiss X10i", brxCanon},
        {93, "Ra", brxCanon},
        {94, "1D X Mark III", brxCanon},
        {95, "R10", brxCanon},
        {96, "R7", brxCanon},
        {97, "R6 Mark II", brxCanon},
        {98, "R3", brxCanon},
    };
    // The size check stops the test early when a body is added to the enum without a row here. It
    // compares counts alone; the numbers running from 0 to 98 without a gap are what make the 99
    // rows cover each body.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(brxBodyCount)) << "every body, once";
    for (const BodyCase &c : cases) {
        const auto body = static_cast<brxTBody>(c.body);
        EXPECT_EQ(ConvertBodyToString(body), QLatin1String(c.name)) << c.body;
        // The conversion gives an optional, and an empty one never equals a body, so an unknown
        // name fails here without being dereferenced.
        EXPECT_EQ(ConvertStringToBody(QLatin1String(c.name)), body) << c.name;
        EXPECT_EQ(ConvertBodyToManufacturer(body), c.maker) << c.body;
    }
}

// Walks the enum by its count and not by the table above, so it also covers a body that has no row
// yet. If two bodies shared a name, the name could lead back to only one of them, and the set
// would end up smaller than brxBodyCount.
TEST(brxTBody, EveryBodyRoundTripsThroughItsUniqueName)
{
    QSet<QString> names;
    for (int i = 0; i < brxBodyCount; ++i) {
        const auto body = static_cast<brxTBody>(i);
        const QString name = ConvertBodyToString(body);
        EXPECT_FALSE(name.isEmpty()) << i;
        EXPECT_EQ(ConvertStringToBody(name), body) << qPrintable(name);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), brxBodyCount);
}

TEST(brxTBody, OnlyExactNamesConvert)
{
    // Each text just misses a real name or is empty: wrong case, a doubled space, a leading space,
    // or a maker's prefix that the Canon names in the table do not carry. The lookup must neither
    // trim nor fold case.
    for (const char *text : {"nikon d850", "Nikon  D850", " R", "r5", "", "Canon R5"})
        EXPECT_FALSE(ConvertStringToBody(QLatin1String(text)).has_value()) << text;
}

TEST(brxTBody, BodyListsAppendInTheirOwnOrder)
{
    QStringList nikon;
    AddNikonBodiesAll(nikon);
    ASSERT_EQ(nikon.size(), 44);
    EXPECT_EQ(nikon.first(), QStringLiteral("Nikon 1V3"));
    EXPECT_EQ(nikon.last(), QStringLiteral("Nikon Z7II"));

    QStringList video;
    AddNikonBodiesVideoOnly(video);
    // The video list is a subset, 19 of the 44 Nikon bodies. Its first four entries are bodies 0,
    // 5, 6 and 9, so a position in it is not a body number.
    ASSERT_EQ(video.size(), 19);
    EXPECT_EQ(video.mid(0, 4), (QStringList{"Nikon 1V3", "Nikon D4", "Nikon D4S", "Nikon D5"}));
    EXPECT_EQ(video.last(), QStringLiteral("Nikon D7200"));

    QStringList canon;
    AddCanonBodiesAll(canon);
    ASSERT_EQ(canon.size(), 55);
    // Not ordinal order: 64 before 63, then 70, 68, 72, 66 ...
    EXPECT_EQ(canon.mid(18, 6), (QStringList{"1D C", "700D/Kiss X7i/REBEL T5i", "100D/Kiss X7/REBEL SL1",
                                             "70D", "1200D/Kiss X70/T5/Hi", "7D Mark II"}));
    // These are bodies 76, 75 and 65. By number, 65 would stand at index 65 - 44 = 21, but the
    // list has it at 32, so an index must be turned into a body through its name.
    EXPECT_EQ(canon.mid(30, 3), (QStringList{"1D X Mark II", "5DS/5DS R", "750D/REBEL T6i/Kiss X8i"}));
    EXPECT_EQ(canon.last(), QStringLiteral("R3"));
    // With 55 entries, a set of 55 proves that no name is listed twice, which the size check above
    // could not tell.
    EXPECT_EQ(QSet<QString>(canon.begin(), canon.end()).size(), 55);
    for (const QString &name : nikon + video + canon)
        EXPECT_TRUE(ConvertStringToBody(name).has_value()) << qPrintable(name);

    // A second call doubles the list to 110, because the function appends without clearing or
    // dropping duplicates. A caller that refills a list has to empty it first.
    AddCanonBodiesAll(canon);
    EXPECT_EQ(canon.size(), 110);

    // The combo box overload appends as well. The entry already there moves each Nikon body up by
    // one, so the count is 1 + 44 = 45 and body 27, the D850, sits at index 28. A QComboBox is a
    // widget, so the test program must have a QApplication before this runs.
    QComboBox combo;
    combo.addItem(QStringLiteral("kept"));
    AddNikonBodiesAll(combo);
    EXPECT_EQ(combo.count(), 45);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("kept"));
    EXPECT_EQ(combo.itemText(28), QStringLiteral("Nikon D850"));
}

// The feature is unsigned so that a row can ask for a number far above the range of int.
struct FeatureCase
{
    brxTManufacturer maker;
    int body;
    unsigned feature;
    bool expected;
};

TEST(CamHasFeature, AnswersFromTheFeatureTable)
{
    // Many rows come in pairs on both sides of a change, so that an edge moved by one body is
    // noticed: feature 1 holds for Nikon 20 but not 21, and feature 5 for 37 but not 38. The row
    // with feature 4000000000 expects a plain false for a number far outside the table, and the
    // last row expects false when maker and body do not match.
    const FeatureCase cases[] = {
        {brxCanon, 98, 2, true},   {brxCanon, 95, 2, false},
        {brxCanon, 50, 18, false}, {brxNikon, 1, 18, true},
        {brxNikon, 0, 18, false},  {brxCanon, 95, 15, true},
        {brxNikon, 7, 0, false},   {brxNikon, 12, 0, true},
        {brxNikon, 13, 0, false},  {brxNikon, 43, 0, true},
        {brxCanon, 44, 0, true},   {brxNikon, 2, 1, true},
        {brxNikon, 20, 1, true},   {brxNikon, 21, 1, false},
        {brxCanon, 44, 1, false},  {brxNikon, 28, 2, true},
        {brxNikon, 29, 2, false},  {brxCanon, 92, 2, true},
        {brxCanon, 91, 2, false},  {brxNikon, 20, 3, false},
        {brxCanon, 60, 3, true},   {brxNikon, 37, 5, true},
        {brxNikon, 38, 5, false},  {brxNikon, 42, 6, true},
        {brxNikon, 7, 7, true},    {brxNikon, 9, 7, false},
        {brxCanon, 49, 8, false},  {brxCanon, 50, 8, true},
        {brxNikon, 28, 8, false},  {brxNikon, 2, 9, false},
        {brxNikon, 3, 9, true},    {brxNikon, 5, 10, false},
        {brxCanon, 60, 13, false}, {brxNikon, 12, 14, true},
        {brxCanon, 58, 14, false}, {brxCanon, 59, 14, true},
        {brxNikon, 9, 16, false},  {brxNikon, 10, 16, true},
        {brxCanon, 46, 17, true},  {brxCanon, 50, 17, false},
        {brxNikon, 22, 19, true},  {brxNikon, 23, 19, false},
        {brxNikon, 1, 20, false},  {brxCanon, 98, 4000000000u, false},
        {brxNikon, 50, 0, false}, // a Canon body asked as a Nikon one
    };
    for (const FeatureCase &c : cases)
        EXPECT_EQ(CamHasFeature(c.maker, static_cast<brxTBody>(c.body), c.feature), c.expected)
            << "maker " << int(c.maker) << " body " << c.body << " feature " << c.feature;
}

TEST(CamHasFeature, SmartLiveViewAndBulb)
{
    // The two answers are independent: Canon 54 has bulb without smart live view. The Canon rows
    // also mark both ends of a range, with smart live view false at 54, true at 55 and 94, and
    // false again at 95, so a newer body does not simply inherit it.
    const struct
    {
        brxTManufacturer maker;
        int body;
        bool smart;
        bool bulb;
    } cases[] = {
        {brxNikon, 0, true, true},    {brxNikon, 2, false, false}, {brxNikon, 27, true, true},
        {brxNikon, 28, false, false}, {brxNikon, 43, true, true},  {brxCanon, 54, false, true},
        {brxCanon, 55, true, true},   {brxCanon, 94, true, true},  {brxCanon, 95, false, true},
        {brxCanon, 44, false, true},
    };
    for (const auto &c : cases) {
        const auto body = static_cast<brxTBody>(c.body);
        EXPECT_EQ(CanDo_SmartLiveView(c.maker, body), c.smart) << c.body;
        EXPECT_EQ(CanDo_Bulb(c.maker, body), c.bulb) << c.body;
    }
}

} // namespace

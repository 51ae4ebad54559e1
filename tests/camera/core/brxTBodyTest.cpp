#include "camera/core/brxTBody.h"
#include "camera/core/brxBodyLists.h"
#include "camera/core/brxCamFeatures.h"

#include <QComboBox>
#include <QSet>

#include <gtest/gtest.h>

namespace {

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
        {27, "Nikon D850", brxNikon},
        {41, "Nikon Z6II", brxNikon},
        {43, "Nikon Z7II", brxNikon},
        {44, "1D Mark III", brxCanon},
        {47, "450D/Rebel Xsi/Kiss X2", brxCanon},
        {63, "100D/Kiss X7/REBEL SL1", brxCanon},
        {68, "1200D/Kiss X70/T5/Hi", brxCanon},
        {83, "R", brxCanon},
        {85, "250D/Rebel SL3/Kiss X10/200D MkII", brxCanon},
        {92, "850D/Rebel T8i/Kiss X10i", brxCanon},
        {98, "R3", brxCanon},
    };
    for (const BodyCase &c : cases) {
        const auto body = static_cast<brxTBody>(c.body);
        EXPECT_EQ(ConvertBodyToString(body), QLatin1String(c.name)) << c.body;
        EXPECT_EQ(ConvertStringToBody(QLatin1String(c.name)), body) << c.name;
        EXPECT_EQ(ConvertBodyToManufacturer(body), c.maker) << c.body;
    }
}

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
    ASSERT_EQ(video.size(), 19);
    EXPECT_EQ(video.mid(0, 4), (QStringList{"Nikon 1V3", "Nikon D4", "Nikon D4S", "Nikon D5"}));
    EXPECT_EQ(video.last(), QStringLiteral("Nikon D7200"));

    QStringList canon;
    AddCanonBodiesAll(canon);
    ASSERT_EQ(canon.size(), 55);
    // Not ordinal order: 64 before 63, then 70, 68, 72, 66 ...
    EXPECT_EQ(canon.mid(18, 6), (QStringList{"1D C", "700D/Kiss X7i/REBEL T5i", "100D/Kiss X7/REBEL SL1",
                                             "70D", "1200D/Kiss X70/T5/Hi", "7D Mark II"}));
    EXPECT_EQ(canon.mid(30, 3), (QStringList{"1D X Mark II", "5DS/5DS R", "750D/REBEL T6i/Kiss X8i"}));
    EXPECT_EQ(canon.last(), QStringLiteral("R3"));
    EXPECT_EQ(QSet<QString>(canon.begin(), canon.end()).size(), 55);
    for (const QString &name : nikon + video + canon)
        EXPECT_TRUE(ConvertStringToBody(name).has_value()) << qPrintable(name);

    AddCanonBodiesAll(canon);
    EXPECT_EQ(canon.size(), 110);

    QComboBox combo;
    combo.addItem(QStringLiteral("kept"));
    AddNikonBodiesAll(combo);
    EXPECT_EQ(combo.count(), 45);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("kept"));
    EXPECT_EQ(combo.itemText(28), QStringLiteral("Nikon D850"));
}

struct FeatureCase
{
    brxTManufacturer maker;
    int body;
    unsigned feature;
    bool expected;
};

TEST(CamHasFeature, AnswersFromTheFeatureTable)
{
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

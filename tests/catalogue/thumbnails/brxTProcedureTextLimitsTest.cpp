/*
 * Checks two different counts: cutting works in UTF-16 units but keeps surrogate pairs whole,
 * while the character count takes such a pair as one. Length 0 stands for no limit, which is also
 * what a limits object reports before it has learnt the lengths.
 */
#include "catalogue/thumbnails/brxTProcedureTextLimits.h"

#include <gtest/gtest.h>

namespace {

struct TCutCase
{
    const char *Name;
    QString Text;
    int Length;
    QString Expected;
};

class ProcedureTextCut : public ::testing::TestWithParam<TCutCase>
{
};

TEST_P(ProcedureTextCut, KeepsAtMostTheLengthInWholeCharacters)
{
    const TCutCase &c = GetParam();
    EXPECT_EQ(brxTProcedureTextLimits::Cut(c.Text, c.Length), c.Expected);
}

// U+1F600 takes two UTF-16 units.
const QString Face = QString::fromUcs4(U"\U0001F600", 1);

// With length 5, "abcd" plus the face has its pair in units 5 and 6, so the half that would fit is
// dropped and 4 units remain; "abc" plus the face fills exactly 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, ProcedureTextCut,
    ::testing::Values(TCutCase{"Shorter", QStringLiteral("abc"), 5, QStringLiteral("abc")},
                      TCutCase{"Exact", QStringLiteral("abcde"), 5, QStringLiteral("abcde")},
                      TCutCase{"Longer", QStringLiteral("abcdefg"), 5, QStringLiteral("abcde")},
                      TCutCase{"NoLimit", QStringLiteral("abcdefg"), 0, QStringLiteral("abcdefg")},
                      TCutCase{"PairAcrossTheCut", QStringLiteral("abcd") + Face, 5, QStringLiteral("abcd")},
                      TCutCase{"PairBeforeTheCut", QStringLiteral("abc") + Face + QStringLiteral("x"), 5,
                               QStringLiteral("abc") + Face}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST(ProcedureTextLimits, CharactersAreCountedAsTheCatalogueCountsThem)
{
    EXPECT_EQ(brxTProcedureTextLimits::CharacterCount(QString()), 0);
    EXPECT_EQ(brxTProcedureTextLimits::CharacterCount(QStringLiteral("K\u00F6ln")), 4);
    // Six UTF-16 units, but four characters.
    EXPECT_EQ(brxTProcedureTextLimits::CharacterCount(QStringLiteral("ab") + Face + Face), 4);
}

TEST(ProcedureTextLimits, NothingIsCutBeforeTheLengthsAreKnown)
{
    const brxTProcedureTextLimits limits;
    EXPECT_EQ(limits.Length(0), 0);
    // A text and a number: Clip must leave both as they are while the lengths are 0.
    QVariantList inputs{QString(5000, QLatin1Char('x')), 7};
    limits.Clip(inputs);
    EXPECT_EQ(inputs[0].toString().size(), 5000);
    EXPECT_EQ(inputs[1].toInt(), 7);
}

} // namespace

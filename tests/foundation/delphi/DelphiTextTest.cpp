/*
 * Runs small tables of texts through the trim and case functions and compares the results.
 * Trimming is expected to strip characters up to code 32 from the chosen end, and case changes to
 * leave letters outside A to Z as they are.
 */
#include "foundation/delphi/DelphiText.h"

#include <gtest/gtest.h>

namespace {

TEST(DelphiText, TrimRemovesControlCharactersAndBlanksOnly)
{
    const struct
    {
        QString text, trimmed, left, right;
    } cases[] = {
        {QStringLiteral("  a b  "), QStringLiteral("a b"), QStringLiteral("a b  "), QStringLiteral("  a b")},
        {QStringLiteral("\t\r\n\x01x\x1f"), QStringLiteral("x"), QStringLiteral("x\x1f"),
         QStringLiteral("\t\r\n\x01x")},
        // A no-break space is above code 32 and stays.
        {QStringLiteral("\u00a0x\u00a0"), QStringLiteral("\u00a0x\u00a0"), QStringLiteral("\u00a0x\u00a0"),
         QStringLiteral("\u00a0x\u00a0")},
        {QStringLiteral("   "), QString(), QString(), QString()},
        {QString(), QString(), QString(), QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(delphi::Trim(c.text), c.trimmed) << c.text.toStdString();
        EXPECT_EQ(delphi::TrimLeft(c.text), c.left) << c.text.toStdString();
        EXPECT_EQ(delphi::TrimRight(c.text), c.right) << c.text.toStdString();
    }
}

TEST(DelphiText, CaseChangesTouchOnlyAsciiLetters)
{
    EXPECT_EQ(delphi::LowerCase(QStringLiteral("ÄBC.JPG_Ü")), QStringLiteral("Äbc.jpg_Ü"));
    EXPECT_EQ(delphi::UpperCase(QStringLiteral("äbc.jpg[z]")), QStringLiteral("äBC.JPG[Z]"));
    // @ and [ are the neighbours of A and Z in the code table (64 and 91), so a range test that is
    // off by one at either end would alter them.
    EXPECT_EQ(delphi::LowerCase(QStringLiteral("@AZ[")), QStringLiteral("@az["));
}

} // namespace

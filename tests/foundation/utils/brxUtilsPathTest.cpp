/*
 * Pins down the path helpers and byte swaps with tables of input and expected result. The helpers
 * work on the text alone, so the paths need not exist.
 */
#include "foundation/utils/brxUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(brxUtilsPath, TrailingSeparator)
{
    // Adding trims the path first, so " /x " gives "/x/". Removing does not trim: that text ends
    // in a blank, not a separator, and comes back unchanged.
    const struct
    {
        const char *path, *added, *removed;
    } cases[] = {
        {"/x/", "/x/", "/x"}, {" /x ", "/x/", " /x "}, {"/x", "/x/", "/x"},
        {"", "/", ""},        {"/", "/", ""},          {"/x//", "/x//", "/x/"}, // only one separator goes
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AddTrailingBackslash(QString::fromLatin1(c.path)), QString::fromLatin1(c.added)) << c.path;
        EXPECT_EQ(RemoveTrailingBackslash(QString::fromLatin1(c.path)), QString::fromLatin1(c.removed))
            << c.path;
    }
}

TEST(brxUtilsPath, CollapseDoubleSeparators)
{
    const struct
    {
        const char *path, *collapsed;
    } cases[] = {
        {"/x////a", "/x/a"},
        {"//server/share//a", "/server/share/a"},
        {" /a//b/ ", "/a/b/"},
        {"/", "/"},
        {" ", " "}, // one character: left alone
        {"  ", ""},
        {"///", "/"},
    };
    for (const auto &c : cases) {
        // The function changes its argument in place, so each case needs its own copy.
        QString path = QString::fromLatin1(c.path);
        CollapseDoubleBackslashes(path);
        EXPECT_EQ(path, QString::fromLatin1(c.collapsed)) << c.path;
    }
}

TEST(brxUtilsPath, SiblingReplacesTheWholeExtension)
{
    // Only the last dot of the file name counts: "A.b.NEF" keeps "A.b". A dot in a folder name is
    // ignored, and a leading dot, as in ".hidden", starts no extension.
    const struct
    {
        const char *path, *sibling;
    } cases[] = {
        {"/img/A.CR2", "/img/A.xmp"},         {"/img/A.tiff", "/img/A.xmp"},
        {"/img/A.jpeg", "/img/A.xmp"},        {"/img/A.b.NEF", "/img/A.b.xmp"},
        {"/img/README", "/img/README.xmp"},   {"/img.d/raw", "/img.d/raw.xmp"},
        {"/img/.hidden", "/img/.hidden.xmp"}, {"A.CR2", "A.xmp"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MakeSiblingFileName(QString::fromLatin1(c.path), QStringLiteral(".xmp")),
                  QString::fromLatin1(c.sibling))
            << c.path;
}

TEST(brxUtilsPath, ByteSwaps)
{
    EXPECT_EQ(ByteSwap16(0x1234), 0x3412);
    EXPECT_EQ(ByteSwap16(0x00FF), 0xFF00);
    EXPECT_EQ(ByteSwap32(0x12345678u), 0x78563412u);
    EXPECT_EQ(ByteSwap32(0x000000FFu), 0xFF000000u);
}

} // namespace

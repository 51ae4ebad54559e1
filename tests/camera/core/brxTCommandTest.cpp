/*
 * Checks the command object, its error codes and its log item as plain values, with no thread or
 * driver involved. Most tests walk a table of inputs and expected results and name the failing row
 * by its code. The two makers follow different rules: a Canon code always yields a text, if only a
 * generic one, while a Nikon code may have none, and then the text set earlier stays. The rest
 * covers lists whose entries carry a camera index beside their text, and the text and copy of a
 * log item.
 */
#include "camera/core/brxTCommand.h"
#include "camera/core/brxEdsErrors.h"
#include "camera/core/brxNikonErrors.h"
#include "camera/core/brxTCamLogItem.h"
#include "camera/core/brxTClumpList.h"

#include <gtest/gtest.h>

namespace {

struct EdsCase
{
    qint32 code;
    const char *name;
};

TEST(GetEdsErrorName, NamesTheSdkCodesAndFallsBackForOthers)
{
    // The fallback prints the code in decimal and with its sign, so 0x52 ends in 82 and -1 stays
    // -1.
    const EdsCase cases[] = {
        {0x0, "EDS_ERR_OK"},
        {0xB, "EDS_ERR_SELECTION_UNAVAILABLE"},
        {0x2E, "EDS_ERR_FILE_NAMING_NA"},
        {100, "EDS_ERR_INVALID_LENGTH"},
        {101, "EDS_ERR_INVALID_FN_POINTER"},
        {102, "EDS_ERR_INVALID_SORT_FN"},
        {129, "EDS_ERR_DEVICE_BUSY"},
        {0xF5, "EDS_ERR_LAST_GENERIC_ERROR_PLUS_ONE"},
        {0x2003, "EDS_ERR_SESSION_NOT_OPEN"},
        {0x8D01, "EDS_ERR_TAKE_PICTURE_AF_NG"},
        {0xA104, "EDS_ERR_CANNOT_MAKE_OBJECT"},
        {106, "UNKNOWN ERROR: 106"},
        {20, "UNKNOWN ERROR: 20"},
        {0x52, "UNKNOWN ERROR: 82"},
        {-1, "UNKNOWN ERROR: -1"},
    };
    for (const EdsCase &c : cases)
        EXPECT_EQ(GetEdsErrorName(c.code), QLatin1String(c.name)) << c.code;
}

// One code as set for one maker. An empty text and a null one differ: Nikon code 0 clears the
// earlier text, while code 7 leaves it alone.
struct ErrorCase
{
    brxTManufacturer maker;
    qint32 code;
    bool success;
    bool busy;
    const char *text; // nullptr: the text set before stays
};

TEST(brxTCommand, SetErrorCodeByMaker)
{
    // The busy code depends on the maker: 129 for Canon and 152 for Nikon. With the makers
    // swapped, each is an ordinary failure.
    const ErrorCase cases[] = {
        {brxCanon, 0, true, false, "EDS_ERR_OK"},
        {brxCanon, 129, false, true, "EDS_ERR_DEVICE_BUSY"},
        {brxCanon, 152, false, false, "UNKNOWN ERROR: 152"},
        {brxCanon, 103, false, false, "UNKNOWN ERROR: 103"},
        {brxNikon, 0, true, false, ""},
        {brxNikon, 152, false, true, nullptr},
        {brxNikon, 129, false, false, nullptr},
        {brxNikon, 7, false, false, nullptr},
        {brxNikon, 20, false, false, "Not connected"},
        {brxNikon, -127, false, false, "Not supported"},
        {brxNikon, 167, false, false, "Unable to get array of source ids"},
        {brxNikon, 4, false, false, "Out of memory"},
        {brxNikon, -118, false, false, "Out of memory"},
    };
    for (const ErrorCase &c : cases) {
        brxTCommand cmd;
        cmd.FManufacturer = c.maker;
        cmd.FErrorDesc = QStringLiteral("earlier");
        // Starts as the opposite of what is expected, so the flag has to be written in both
        // directions, cleared as well as set.
        cmd.FDeviceBusy = !c.busy;
        cmd.SetErrorCode(c.code);
        EXPECT_EQ(cmd.FErrorCode, c.code);
        EXPECT_EQ(cmd.FSuccess, c.success) << c.code;
        EXPECT_EQ(cmd.FDeviceBusy, c.busy) << c.code;
        EXPECT_EQ(cmd.FErrorDesc, c.text ? QString::fromLatin1(c.text) : QStringLiteral("earlier")) << c.code;
    }
}

TEST(GetNikonErrorText, TextsOfEveryCodeOfTheTable)
{
    // Code 0 has an entry whose text is empty, which is not the same as having no entry. Codes 4
    // and -118 share a text, so a text does not lead back to one code.
    const struct
    {
        qint32 code;
        const char *text;
    } cases[] = {
        {0, ""},
        {1, "CPU not supported"},
        {2, "Bad JPEG"},
        {3, "Format not supported"},
        {4, "Out of memory"},
        {5, "EOF"},
        {10, "Unable to close module"},
        {11, "Unable to close source"},
        {12, "Unable to unload dll"},
        {20, "Not connected"},
        {50, "Unable to load profile"},
        {51, "Unable to save profile"},
        {142, "Session failure"},
        {163, "DLL load failed"},
        {164, "Unable to get MAID entrypoint"},
        {165, "Live View image size get"},
        {166, "Live View image get"},
        {167, "Unable to get array of source ids"},
        {-115, "Missing component"},
        {-116, "Hardware error"},
        {-117, "Unexpected error"},
        {-118, "Out of memory"},
        {-119, "Zombie object"},
        {-120, "No data proc"},
        {-121, "No event proc"},
        {-122, "No media"},
        {-123, "Aborted"},
        {-124, "Buffer size"},
        {-125, "Value out of bounds"},
        {-126, "Unexpected data type"},
        {-127, "Not supported"},
    };
    for (const auto &c : cases) {
        const std::optional<QString> text = GetNikonErrorText(c.code);
        // Stops the test before the next line reads the text, because dereferencing an empty
        // optional is undefined.
        ASSERT_TRUE(text.has_value()) << c.code;
        EXPECT_EQ(*text, QLatin1String(c.text)) << c.code;
    }
    // Codes next to the table's own have no text of their own.
    for (const qint32 code : {6, 7, 13, 152, 168, -114, -128})
        EXPECT_FALSE(GetNikonErrorText(code).has_value()) << code;
}

TEST(brxTCommand, StartsAsDocumented)
{
    const brxTCommand cmd;
    EXPECT_EQ(cmd.FStarted, -1);
    EXPECT_EQ(cmd.FCompleted, -1);
    EXPECT_EQ(cmd.FRetries, 0);
    EXPECT_TRUE(cmd.FResValList.isEmpty());
    EXPECT_TRUE(cmd.FResValList2.IsEmpty());
    EXPECT_TRUE(cmd.FLiveViewImage.FImage.isNull());
    // The header has its full 1000 bytes from the start, all zero, so it can be indexed before any
    // image has arrived.
    EXPECT_EQ(cmd.FLiveViewImage.FRawHeader.size(), 1000u);
    EXPECT_TRUE(std::all_of(cmd.FLiveViewImage.FRawHeader.begin(), cmd.FLiveViewImage.FRawHeader.end(),
                            [](quint8 b) { return b == 0; }));
}

TEST(brxTCommand, ClumpListsKeepTheCameraIndex)
{
    brxTCommand cmd;
    cmd.ResValListAddClump(QStringLiteral("1/125"), 40);
    cmd.ResValListAddClump(QStringLiteral("1/250"), 43);
    // A second entry with index 43, to show that duplicates are kept and which of them a search
    // finds.
    cmd.ResValListAddClump(QStringLiteral("1/250 again"), 43);

    brxTClumpList combo;
    combo.Add(QStringLiteral("untagged"));
    // Appends to the list: the entry already there keeps position 0, and the three copied ones
    // take positions 1 to 3.
    cmd.CopyResValListClumpstoStrings(combo);
    ASSERT_EQ(combo.Count(), 4);
    EXPECT_EQ(combo.Texts(), (QStringList{"untagged", "1/125", "1/250", "1/250 again"}));

    EXPECT_EQ(GetResValListClumpValInt(combo, 0), 0); // no tag: its own index
    // Gives the tag of the entry and not its position, which would be 1. Positions outside the
    // list give -1, at either end.
    EXPECT_EQ(GetResValListClumpValInt(combo, 1), 40);
    EXPECT_EQ(GetResValListClumpValInt(combo, 3), 43);
    EXPECT_EQ(GetResValListClumpValInt(combo, 4), -1);
    EXPECT_EQ(GetResValListClumpValInt(combo, -1), -1);
    EXPECT_EQ(FindResValListClumpValInt(combo, 43), 2); // the first of two
    // For an untagged entry the two lookups are not inverse: reading position 0 gives 0, but
    // searching for 0 finds nothing.
    EXPECT_EQ(FindResValListClumpValInt(combo, 0), -1); // the untagged entry does not match
    EXPECT_EQ(FindResValListClumpValInt(combo, 99), -1);

    ClearResValListClumps(combo);
    EXPECT_TRUE(combo.IsEmpty());
    EXPECT_EQ(cmd.FResValList2.Count(), 3); // the copy is independent
}

TEST(brxTCamLogItem, ParameterTextAndCopy)
{
    // The readable form follows in brackets after a space. That space stays even when the plain
    // value is empty, as in the third row, and an empty readable form adds no brackets.
    const struct
    {
        const char *str;
        const char *readable;
        const char *text;
    } cases[] = {
        {"7", "", "7"},
        {"7", "1/250", "7 [1/250]"},
        {"", "Remote", " [Remote]"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        brxTCommand cmd;
        cmd.FParamValStr = QLatin1String(c.str);
        cmd.FParamValReadable = QLatin1String(c.readable);
        EXPECT_EQ(brxTCamLogItem::CommandParamText(cmd), QLatin1String(c.text));
    }

    brxTCamLogItem item;
    item.FContext = brxEvent;
    item.FCommandID = 12;
    item.FEventDesc = QStringLiteral("STACK_COUNT:3");
    item.FCommandElapsedms = 2.5;
    brxTCamLogItem copy;
    item.CopyTo(copy);
    EXPECT_EQ(copy.FContext, brxEvent);
    EXPECT_EQ(copy.FCommandID, 12);
    EXPECT_EQ(copy.FEventDesc, item.FEventDesc);
    // An exact comparison works here because 2.5 has an exact binary form and is copied without
    // arithmetic.
    EXPECT_EQ(copy.FCommandElapsedms, 2.5);
}

} // namespace

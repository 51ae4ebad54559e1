/*
 * Checks how window positions and sizes are kept in a registry file inside a temporary folder. The
 * tests reach that file in two ways, through the placement object and through a plain registry
 * object on the same key, so that what one side writes can be checked from the other. A table of
 * defaults decides which values a window has, and it also fills in for values that are missing or
 * of the wrong type.
 */
#include "foundation/forms/brxTFormPlacement.h"
#include "platform/registry/brxTRegistry.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString Key = QStringLiteral("\\Software\\VantorixCanon 1.0.0.1");

class FormPlacementTest : public ::testing::Test
{
protected:
    QString RegistryFile() const { return FFolder.Path() + QStringLiteral("/registry.ini"); }
    // Each call makes a new object, so a value written through one and read through the next can't
    // come from a member that merely remembered it.
    brxTFormPlacement Placement() const { return brxTFormPlacement(RegistryFile(), Key); }
    std::unique_ptr<brxTRegistry> Registry() const
    {
        auto registry = std::make_unique<brxTRegistry>(RegistryFile());
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(registry->OpenKey(Key, true));
        return registry;
    }

    vtest::TempFolder FFolder;
};

// The rows of the table, as far as their kept values and defaults go.
TEST_F(FormPlacementTest, DefaultsFollowTheTableRows)
{
    const struct
    {
        const char *FForm;
        // In the order left, top, width, height, maximized; {} marks a value the window doesn't
        // keep. {140, 140, {}, 500, {}} therefore has a position and a height, but no width and no
        // maximized state.
        brxTFormPlacementValues FDefaults;
    } rows[] = {
        {"frmAbout", {140, 140, {}, {}, {}}},
        {"frmThumbstripConfigure", {140, 140, {}, 500, {}}},
        {"frmReportPreview", {20, 20, 800, 600, {}}},
        {"frmImageBrowser", {10, 10, 1000, 700, false}},
        {"frmStateDesigner", {100, 100, 500, 600, false}},
        {"frmLiveViewExt", {140, 140, 1000, 700, false}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.FForm);
        const auto values = brxTFormPlacement::Defaults(QString::fromLatin1(row.FForm));
        ASSERT_TRUE(values.has_value());
        EXPECT_EQ(values->FLeft, row.FDefaults.FLeft);
        EXPECT_EQ(values->FTop, row.FDefaults.FTop);
        EXPECT_EQ(values->FWidth, row.FDefaults.FWidth);
        EXPECT_EQ(values->FHeight, row.FDefaults.FHeight);
        EXPECT_EQ(values->FMaximized, row.FDefaults.FMaximized);
    }
    // The main window keeps its values in the settings object, other windows none at all.
    EXPECT_FALSE(brxTFormPlacement::Defaults(QStringLiteral("frmMain")).has_value());
    EXPECT_FALSE(brxTFormPlacement::Defaults(QStringLiteral("frmSplashScreen")).has_value());
    EXPECT_FALSE(Placement().Read(QStringLiteral("frmSplashScreen")).has_value());
    EXPECT_FALSE(Placement().Write(QStringLiteral("frmSplashScreen"), {}));
}

TEST_F(FormPlacementTest, MissingValuesGiveTheDefaults)
{
    const auto values = Placement().Read(QStringLiteral("frmDebugLogViewer"));
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->FLeft, 20);
    EXPECT_EQ(values->FTop, 20);
    EXPECT_EQ(values->FWidth, 300);
    EXPECT_EQ(values->FHeight, 500);
    EXPECT_FALSE(values->FMaximized.has_value());
}

TEST_F(FormPlacementTest, WrittenValuesReadBackUnderTheWindowsName)
{
    ASSERT_TRUE(Placement().Write(QStringLiteral("frmImageFullScreen"), {-300, 40, 640, 480, true}));
    const auto values = Placement().Read(QStringLiteral("frmImageFullScreen"));
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->FLeft, -300);
    EXPECT_EQ(values->FTop, 40);
    EXPECT_EQ(values->FWidth, 640);
    EXPECT_EQ(values->FHeight, 480);
    EXPECT_EQ(values->FMaximized, true);

    // The same names are read and written.
    const auto registry = Registry();
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("frmImageFullScreenTop"), 0), 40);
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("frmImageFullScreenWidth"), 0), 640);
    EXPECT_TRUE(registry->ReadBool(QStringLiteral("frmImageFullScreenMaximized"), false));
}

TEST_F(FormPlacementTest, OnlyTheValuesAWindowKeepsAreWritten)
{
    ASSERT_TRUE(Placement().Write(QStringLiteral("frmThumbstripConfigure"), {5, 6, 700, 800, true}));
    const auto registry = Registry();
    // All five values were passed in, but this window's row has only left, top and height. The
    // file is new for this test, so the count is exactly those three.
    EXPECT_EQ(registry->GetValueNames().size(), 3);
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("frmThumbstripConfigureHeight"), 0), 800);
    EXPECT_FALSE(registry->ValueExists(QStringLiteral("frmThumbstripConfigureWidth")));
    EXPECT_FALSE(registry->ValueExists(QStringLiteral("frmThumbstripConfigureMaximized")));
}

TEST_F(FormPlacementTest, AValueOfAnotherTypeGivesItsDefault)
{
    const auto registry = Registry();
    registry->WriteString(QStringLiteral("frmSQLMonitorLeft"), QStringLiteral("left"));
    registry->WriteInteger(QStringLiteral("frmSQLMonitorTop"), 77);
    // The placement object below opens the file for itself while this registry is still open, so
    // both values have to be written out first. Each value then falls back alone: the text in Left
    // gives the default 140, while Top keeps its stored 77.
    ASSERT_TRUE(registry->Flush());

    const auto values = Placement().Read(QStringLiteral("frmSQLMonitor"));
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->FLeft, 140);
    EXPECT_EQ(values->FTop, 77);
}

} // namespace

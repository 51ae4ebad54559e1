/*
 * Tests the main window base class as the owner of two global services, the GUI state manager and
 * the skin manager, which appear with the window and vanish with it. A test builds the window
 * through NewMain, which hands it a fake clock, and then steps that clock to let deferred
 * refreshes run. The remaining tests cover the settings passed on to tool windows, the check of
 * stored positions, maximising and the loading of themes from a temporary program folder.
 */
#include "foundation/forms/brxTMainForm.h"
#include "foundation/forms/brxCreateForm.h"
#include "foundation/forms/brxTForm.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/brxTColorProfile.h"
#include "foundation/skin/brxTSkinSections.h"
#include "tests/support/TempFolder.h"
#include "tests/foundation/guistate/FakeRefreshClock.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// The main window as its subclass builds it: "frmMain" with the connect button, whose
// rule disables it while the program starts up.
class TfrmTestMain : public brxTMainForm
{
public:
    // The clock goes to the base constructor, which creates the state manager, so the manager
    // already exists when the body below runs.
    explicit TfrmTestMain(std::unique_ptr<FakeRefreshClock> AClock) : brxTMainForm(nullptr, std::move(AClock))
    {
        setObjectName(QStringLiteral("frmMain"));
        // Sampled here because a later look could not tell whether the state was set before or
        // after the subclass built its controls. The null check turns a missing manager into a
        // failed expectation instead of a crash.
        FStartingUpWhileBuilt = BRXGuiStateManager() && BRXGuiStateManager()->InState(gsStartingUp);
        btnConnect = new QPushButton(QStringLiteral("Connect"), this);
        btnConnect->setObjectName(QStringLiteral("btnConnect"));
        setCentralWidget(btnConnect);
    }

    QPushButton *btnConnect;
    bool FStartingUpWhileBuilt = false;
};

class MainFormTest : public ::testing::Test
{
protected:
    std::unique_ptr<TfrmTestMain> NewMain()
    {
        auto clock = std::make_unique<FakeRefreshClock>();
        // The window takes over the clock, so this pointer is valid as long as the window lives.
        FClock = clock.get();
        return brxCreateForm<TfrmTestMain>(std::move(clock));
    }

    FakeRefreshClock *FClock = nullptr;
};

TEST_F(MainFormTest, TheStateManagerLivesWithTheWindowAndStartsUpWithIt)
{
    // A manager left behind by an earlier test would make the checks below meaningless, so the
    // test stops here if there is one.
    ASSERT_EQ(BRXGuiStateManager(), nullptr);
    auto form = NewMain();
    BRXTGuiStateManager *manager = BRXGuiStateManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(form->FStartingUpWhileBuilt);
    EXPECT_TRUE(manager->InState(gsStartingUp));
    // The window is registered under its object name, which the subclass constructor sets, so
    // registration has to come after that name is known.
    EXPECT_EQ(manager->Registry().Window(QStringLiteral("frmMain")), form.get());
    EXPECT_GE(manager->Controls().IndexOf(QStringLiteral("frmMain.btnConnect")), 0);

    // The refresh right after creation is merged into the manager's timer.
    FClock->Advance(BRXTGuiStateManager::RefreshIntervalMs);
    EXPECT_FALSE(form->btnConnect->isEnabled());
    // The last refresh took place at the current fake time, so this one is deferred too and needs
    // another full interval before the button changes.
    manager->RemoveAddRefreshState(gsStartingUp, gsDisconnected);
    FClock->Advance(BRXTGuiStateManager::RefreshIntervalMs);
    EXPECT_TRUE(form->btnConnect->isEnabled());

    form.reset();
    EXPECT_EQ(BRXGuiStateManager(), nullptr);
}

TEST_F(MainFormTest, ToolWindowsTakeTheMainWindowsKeyAndDockToIt)
{
    const auto form = NewMain();
    form->FAppRootKey = QStringLiteral("/tmp/registry.ini");
    form->FAppKey = QStringLiteral("\\Software\\VantorixCanon 1.0.0.1");
    // Declared after the main window and therefore destroyed first, so its host pointer does not
    // outlive the host.
    brxTForm tool;
    form->ConfigureToolWindow(tool, 10);
    EXPECT_EQ(tool.FAppRootKey, form->FAppRootKey);
    EXPECT_EQ(tool.FAppKey, form->FAppKey);
    EXPECT_TRUE(tool.FMagneticEnabled);
    EXPECT_EQ(tool.FMagneticMargin, 10);
    EXPECT_EQ(tool.FMagneticHostForm, form.get());
}

TEST_F(MainFormTest, AStoredPositionIsCheckedAgainstTheMonitorsWithoutTolerance)
{
    const auto form = NewMain();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // bottomRight() is the last pixel inside the area: for a 1920 by 1080 area at the origin it is
    // (1919, 1079), which is accepted, while (1919, 1080) is replaced by (50, 50). A single pixel
    // outside on one axis resets both coordinates.
    const struct
    {
        QPoint FStored;
        QPoint FExpected;
    } cases[] = {
        {area.topLeft(), area.topLeft()},
        {area.topLeft() - QPoint(1, 0), QPoint(50, 50)},
        {area.topLeft() - QPoint(0, 1), QPoint(50, 50)},
        {area.bottomRight(), area.bottomRight()},
        {area.bottomRight() + QPoint(0, 1), QPoint(50, 50)},
    };
    for (const auto &c : cases) {
        // ValidateFormPosition changes its arguments in place, so it gets copies and the case
        // stays intact for the failure message.
        int left = c.FStored.x();
        int top = c.FStored.y();
        form->ValidateFormPosition(left, top);
        EXPECT_EQ(QPoint(left, top), c.FExpected) << c.FStored.x() << ", " << c.FStored.y();
    }
}

TEST_F(MainFormTest, brxMaximizeMaximisesTheWindow)
{
    const auto form = NewMain();
    // Called on a window that is still hidden; the state must survive until show(), after which
    // the window system may need a moment to apply it.
    form->brxMaximize();
    form->show();
    EXPECT_TRUE(vtest::WaitFor([&] { return form->isMaximized(); }));
}

// A program folder whose Themes/ holds the shipped themes.
class ThemedFolder
{
public:
    ThemedFolder()
    {
        // The folder has to exist before the loop, as QFile::copy does not create missing
        // directories.
        QDir().mkpath(FFolder.File(QStringLiteral("Themes")));
        const QDir themes(QStringLiteral(VANTORIX_SOURCE_DIR "/data/themes"));
        for (const QString &file : themes.entryList(QDir::Files))
            QFile::copy(themes.filePath(file), FFolder.File(QStringLiteral("Themes/") + file));
    }
    // Ends with a slash because the skin folder is this path with "Themes" appended directly.
    QString Path() const { return FFolder.Path() + QStringLiteral("/"); }

private:
    vtest::TempFolder FFolder;
};

TEST_F(MainFormTest, LoadThemeActivatesTheThemeOfTheSkinFolderOrTheDefaultOne)
{
    // Declared before the window so that the theme files are still there for as long as the window
    // exists.
    const ThemedFolder program;
    auto form = NewMain();
    // Must be set before a theme is looked up, since the skin folder is derived from it.
    form->FExecutableFolder = program.Path();
    EXPECT_EQ(form->SkinFolder(), program.Path() + QStringLiteral("Themes"));
    BRXTsSkinManager *skin = form->SkinManager();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(BRXTsSkinManager::DefaultManager(), skin);
    EXPECT_FALSE(skin->Active()) << "the skin stays off until a theme is loaded";
    EXPECT_EQ(brxTSkinSections::SectionOf(form.get()), QStringLiteral("FORM"));

    QStringList notices;
    form->SetOnSkinChangingEvent([&](const QString &AName) { notices << QStringLiteral("changing ") + AName; });
    form->SetOnSkinChangedEvent([&](const QString &AName) { notices << QStringLiteral("changed ") + AName; });
    ASSERT_TRUE(form->ThemeExists(QStringLiteral("Amber Dusk")));
    // The first name is the wanted theme and the second the fallback. The numbers are the hue
    // offset, saturation and brightness, in that order, as the checks below show.
    form->LoadTheme(QStringLiteral("Amber Dusk"), QStringLiteral("Fluent Night"), 40, -20, 10);
    EXPECT_TRUE(skin->IsSkinned());
    EXPECT_EQ(skin->SkinName(), QStringLiteral("Amber Dusk"));
    EXPECT_EQ(skin->HueOffset(), 40);
    EXPECT_EQ(skin->Saturation(), -20);
    EXPECT_EQ(skin->Brightness(), 10);
    // Comparing the whole list proves that each event fires once and that "changing" comes before
    // "changed".
    EXPECT_EQ(notices, QStringList({QStringLiteral("changing Amber Dusk"), QStringLiteral("changed Amber Dusk")}));
    EXPECT_EQ(skin->brxColorProfile()->FColMain, skin->SkinColors().Palette()[brxTPaletteColor::pcMainColor]);

    // A theme the folder does not have: the default one.
    EXPECT_FALSE(form->ThemeExists(QStringLiteral("No Such Theme")));
    // An unknown theme does not leave Amber Dusk active: the second argument is loaded in its
    // place and the skin stays on.
    form->LoadTheme(QStringLiteral("No Such Theme"), QStringLiteral("Fluent Night"), 0, -100, -30);
    EXPECT_EQ(skin->SkinName(), QStringLiteral("Fluent Night"));
    EXPECT_TRUE(skin->IsSkinned());

    form.reset();
    EXPECT_EQ(BRXTsSkinManager::DefaultManager(), nullptr);
}

TEST_F(MainFormTest, ToolWindowsTakeTheSkinsFormColours)
{
    // No main window exists here, so the section of a tool window is found without a skin manager
    // being present.
    brxTForm tool;
    EXPECT_EQ(brxTSkinSections::SectionOf(&tool), QStringLiteral("FORM"));
}

} // namespace

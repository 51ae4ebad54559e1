/*
 * Drives the theme chooser window through its real controls and checks both what it shows and what
 * reaches the skin manager. The fixture loads a theme, builds the browser and passes the manager's
 * changing and changed notices on to it, noting each one. Tests open the window, click a theme or
 * a button, then compare the manager's theme and shift, the three bars and the notices. Several of
 * them look into the middle of a change, or let it fail, to see that the busy state and the update
 * count come back.
 */
#include "foundation/delphi/DelphiMath.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/TfrmSkinBrowser.h"
#include "foundation/skin/TsSkinSelector.h"
#include "foundation/skin/brxTHsvColor.h"
#include "foundation/skin/brxTSkinClient.h"
#include "foundation/widgets/TsTrackBar.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ThemeFolder.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

const QString FluentNight = QStringLiteral("Fluent Night");
const QString FluentDay = QStringLiteral("Fluent Day");

// Calls a function from inside every skin change.
class DuringChange : public QObject, public brxTSkinClient
{
public:
    explicit DuringChange(std::function<void()> ACall) : FCall(std::move(ACall)) {}
    // Runs between the changing and the changed notice, so the function sees the browser while it
    // is still busy.
    void AfterSkinChange() override { FCall(); }

private:
    std::function<void()> FCall;
};

class TfrmSkinBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Manager = std::make_unique<BRXTsSkinManager>();
        // Loaded before the notices are connected, so neither the list nor the browser hears of
        // this first change.
        Manager->LoadTheme(Folder.Path(), FluentNight, FluentNight, 0, -100, -30);
        Browser = std::make_unique<TfrmSkinBrowser>();
        // As the main window does: the chooser hears of every change.
        Manager->SetOnSkinChangingEvent([this](const QString &) {
            Notices << QStringLiteral("changing");
            Browser->SkinChanging();
        });
        Manager->SetOnSkinChangedEvent([this](const QString &) {
            Notices << QStringLiteral("changed");
            Browser->SkinChanged();
        });
    }

    // Finds a control by object name and type; a wrong type counts as not found. The failure is
    // only noted, so the caller then works with a null pointer.
    template <typename T> T *Find(const char *AName) const
    {
        T *control = Browser->findChild<T *>(QString::fromLatin1(AName));
        EXPECT_NE(control, nullptr) << AName;
        return control;
    }
    TsTrackBar *Bar(const char *AName) const { return Find<TsTrackBar>(AName); }
    QPushButton *Button(const char *AName) const { return Find<QPushButton>(AName); }
    TsSkinSelector *Selector() const { return Find<TsSkinSelector>("sSkinSelector1"); }

    // The notices are cleared last, so a test sees only what happens after opening. A failed
    // ASSERT in here leaves this method, not the test that called it.
    void Open()
    {
        Browser->PrepareExecute();
        Browser->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Browser.get()));
        Notices.clear();
    }

    void Pick(const QString &ATheme)
    {
        const QList<QListWidgetItem *> items = Selector()->findItems(ATheme, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << ATheme.toStdString();
        // The click below goes to a position in the viewport, so an entry scrolled out of sight
        // would be missed.
        Selector()->scrollToItem(items.first());
        // Item views take their mouse events on the viewport, not on the view itself.
        QTest::mouseClick(Selector()->viewport(), Qt::LeftButton, {}, Selector()->visualItemRect(items.first()).center());
    }

    void SetBars(int AHue, int ASaturation, int ABrightness)
    {
        Bar("tbHue")->setValue(AHue);
        Bar("tbSaturation")->setValue(ASaturation);
        Bar("tbBrightness")->setValue(ABrightness);
    }

    // In the order hue, saturation, brightness, the same as in SetBars and in a theme shift.
    std::tuple<int, int, int> Bars() const
    {
        return {Bar("tbHue")->value(), Bar("tbSaturation")->value(), Bar("tbBrightness")->value()};
    }

    vtest::ThemeFolder Folder;
    QStringList Notices;
    std::unique_ptr<BRXTsSkinManager> Manager;
    std::unique_ptr<TfrmSkinBrowser> Browser;
};

TEST_F(TfrmSkinBrowserTest, HasItsControlsCaptionsAndHints)
{
    EXPECT_EQ(Browser->windowTitle(), QStringLiteral("Themes"));
    EXPECT_EQ(TfrmSkinBrowser::Instance(), Browser.get());
    const struct
    {
        const char *name, *caption, *hint;
    } buttons[] = {
        {"btnUseDefaults", "Use Defaults", "Use the original theme settings"},
        {"btnRevert", "Revert", "Go back to the theme settings you had when you entered the Themes setup window"},
        {"btnApply", "Apply Changes", "View your Hue, Saturation and Brightness changes.  If you don't like the changes, Revert."},
        {"btnClose", "Save and Close", "Saves the current Theme and Hue, Saturation and Brightness settings"},
    };
    for (const auto &b : buttons) {
        EXPECT_EQ(Button(b.name)->text(), QLatin1String(b.caption));
        EXPECT_EQ(Button(b.name)->toolTip(), QLatin1String(b.hint));
    }
    // The tick interval is a tenth of each range: 360 / 10 = 36 and 200 / 10 = 20. It is set
    // although no ticks are drawn.
    const struct
    {
        const char *name;
        int minimum, maximum, tick;
    } bars[] = {{"tbHue", 0, 360, 36}, {"tbSaturation", -100, 100, 20}, {"tbBrightness", -100, 100, 20}};
    for (const auto &b : bars) {
        EXPECT_EQ(Bar(b.name)->minimum(), b.minimum) << b.name;
        EXPECT_EQ(Bar(b.name)->maximum(), b.maximum) << b.name;
        EXPECT_EQ(Bar(b.name)->pageStep(), 24) << b.name;
        EXPECT_EQ(Bar(b.name)->tickInterval(), b.tick) << b.name;
        EXPECT_EQ(Bar(b.name)->tickPosition(), QSlider::NoTicks) << b.name;
        // The filled part starts at the left end for all three bars, so saturation and brightness
        // fill from -100 and not from 0.
        EXPECT_EQ(Bar(b.name)->ProgressFrom(), b.minimum) << b.name;
    }
    // The grid lists exactly the usable themes: no entry for running without one.
    Browser->PrepareExecute();
    QStringList listed;
    for (int i = 0; i < Selector()->count(); ++i)
        listed << Selector()->item(i)->text();
    EXPECT_EQ(listed, Manager->GetSkinNames());
    EXPECT_EQ(Selector()->currentItem()->text(), FluentNight);
    EXPECT_EQ(Selector()->iconSize(), TsSkinSelector::ThumbnailSize);
    EXPECT_GE(Selector()->sizeHint().width(), TsSkinSelector::Columns * TsSkinSelector::ThumbnailSize.width());
}

TEST_F(TfrmSkinBrowserTest, OpeningTakesTheManagersValues)
{
    // All four values differ from those of SetUp, so none of the checks can pass on leftovers.
    Manager->LoadTheme(Folder.Path(), FluentDay, FluentNight, 45, 10, -20);
    Browser->PrepareExecute();
    EXPECT_EQ(Browser->PrevTheme(), FluentDay);
    EXPECT_EQ(Browser->PrevHue(), 45);
    EXPECT_EQ(Browser->PrevSaturation(), 10);
    EXPECT_EQ(Browser->PrevBrightness(), -20);
    EXPECT_EQ(Bars(), std::make_tuple(45, 10, -20));
    EXPECT_FALSE(Browser->Busy());
}

TEST_F(TfrmSkinBrowserTest, PickingAThemeSwitchesTheSkinWithTheControlsOffMeanwhile)
{
    Open();
    // Both flags start out opposite to what is expected, so the test fails if the probe never
    // runs.
    bool busyDuringChange = false;
    bool applyEnabledDuringChange = true;
    DuringChange probe([&] {
        busyDuringChange = Browser->Busy();
        applyEnabledDuringChange = Button("btnApply")->isEnabled();
    });
    Manager->RegisterClient(&probe);

    Pick(FluentDay);

    EXPECT_EQ(Manager->SkinName(), FluentDay);
    EXPECT_EQ(Manager->Theme()->Name(), FluentDay);
    EXPECT_EQ(Notices, (QStringList{QStringLiteral("changing"), QStringLiteral("changed")}));
    EXPECT_TRUE(busyDuringChange);
    EXPECT_FALSE(applyEnabledDuringChange);
    EXPECT_FALSE(Browser->Busy());
    EXPECT_TRUE(Button("btnApply")->isEnabled());
    EXPECT_EQ(Selector()->currentItem()->text(), FluentDay);
}

TEST_F(TfrmSkinBrowserTest, BusySwitchesEveryControl)
{
    const char *controls[] = {"sSkinSelector1", "tbHue", "tbSaturation", "tbBrightness",
                              "btnRevert", "btnUseDefaults", "btnApply", "btnClose"};
    // Ends with false, which checks the way back as well.
    for (bool busy : {true, false}) {
        Browser->SetBusy(busy);
        EXPECT_EQ(Browser->Busy(), busy);
        for (const char *name : controls)
            EXPECT_EQ(Find<QWidget>(name)->isEnabled(), !busy) << name << " while busy is " << busy;
    }
}

TEST_F(TfrmSkinBrowserTest, ApplyChangesTakesTheBarsInOneChange)
{
    Open();
    SetBars(90, 20, -10);
    // The bars hold pending values only; the manager keeps its shift until the button is pressed.
    EXPECT_EQ(Manager->Shift(), (brxTThemeShift{0, -100, -30})) << "moving the bars changes nothing yet";
    QTest::mouseClick(Button("btnApply"), Qt::LeftButton);
    EXPECT_EQ(Manager->Shift(), (brxTThemeShift{90, 20, -10}));
    // Three values changed, yet there is one pair of notices: they go through a single update.
    EXPECT_EQ(Notices, (QStringList{QStringLiteral("changing"), QStringLiteral("changed")}));
    EXPECT_EQ(Manager->UpdateCount(), 0);
    EXPECT_FALSE(Browser->Busy());
}

TEST_F(TfrmSkinBrowserTest, RevertRightAfterOpeningDoesNothing)
{
    Open();
    // Nothing differs from the values kept at opening, so there is no change to announce and the
    // bars stay put.
    QTest::mouseClick(Button("btnRevert"), Qt::LeftButton);
    EXPECT_TRUE(Notices.isEmpty());
    EXPECT_EQ(Bars(), std::make_tuple(0, -100, -30)) << "the bars keep the values they opened with";
}

TEST_F(TfrmSkinBrowserTest, RevertAfterChangesRestoresAndSetsTheBarsToZero)
{
    Open();
    Pick(FluentDay);
    // Theme and shift are changed in two separate steps, and Revert has to undo both at once.
    SetBars(120, 30, 10);
    QTest::mouseClick(Button("btnApply"), Qt::LeftButton);
    Notices.clear();

    QTest::mouseClick(Button("btnRevert"), Qt::LeftButton);

    EXPECT_EQ(Manager->SkinName(), FluentNight);
    EXPECT_EQ(Manager->Shift(), (brxTThemeShift{0, -100, -30}));
    // The manager is back at 0, -100, -30 while the bars stand at zero, so here the bars don't
    // mirror the manager.
    EXPECT_EQ(Bars(), std::make_tuple(0, 0, 0));
    EXPECT_EQ(Notices, (QStringList{QStringLiteral("changing"), QStringLiteral("changed")})) << "one change";
    EXPECT_EQ(Selector()->currentItem()->text(), FluentNight);
}

TEST_F(TfrmSkinBrowserTest, UseDefaultsShowsBrightnessZeroButSetsMinusThirty)
{
    // Starts with brightness 10 and another theme, so that every value the button sets is a
    // visible change.
    Manager->LoadTheme(Folder.Path(), FluentDay, FluentNight, 45, 10, 10);
    Open();
    QTest::mouseClick(Button("btnUseDefaults"), Qt::LeftButton);
    EXPECT_EQ(Manager->SkinName(), FluentNight);
    EXPECT_EQ(Manager->Shift(), (brxTThemeShift{0, -100, -30}));
    EXPECT_EQ(Bars(), std::make_tuple(0, -100, 0));

    // Applying straight after the defaults takes the brightness from the bar: the manager goes
    // from -30 to the 0 that is shown.
    QTest::mouseClick(Button("btnApply"), Qt::LeftButton);
    EXPECT_EQ(Manager->Shift(), (brxTThemeShift{0, -100, 0}));
}

TEST_F(TfrmSkinBrowserTest, EscapeRevertsAndCancelsSaveAndCloseKeeps)
{
    // Queued beforehand because the call below does not return until the window is closed; the
    // timer fires while the window is waiting for input.
    QTimer::singleShot(0, Browser.get(), [this] {
        Pick(FluentDay);
        QTest::keyClick(Selector(), Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteSkinBrowser());
    // The theme picked before Escape had already been switched to, so cancelling has to bring the
    // old one back.
    EXPECT_EQ(Manager->SkinName(), FluentNight);

    QTimer::singleShot(0, Browser.get(), [this] {
        Pick(FluentDay);
        QTest::mouseClick(Button("btnClose"), Qt::LeftButton);
    });
    EXPECT_TRUE(ExecuteSkinBrowser());
    EXPECT_EQ(Manager->SkinName(), FluentDay);
    EXPECT_FALSE(Browser->isVisible());
}

TEST_F(TfrmSkinBrowserTest, ActionsEndTheUpdateAndBusyWhateverHappens)
{
    Browser->PrepareExecute();
    QObject owner;
    // This hook fails after the manager has taken the new values, so it tests the clean-up at the
    // end of an action.
    Browser->AddThemeColorsHook(&owner, [] { throw std::runtime_error("hook failed"); });
    SetBars(10, 0, 0);
    // Called directly, the action puts its state in order and lets the exception through to the
    // caller.
    EXPECT_THROW(Browser->btnApplyClick(), std::runtime_error);
    EXPECT_EQ(Manager->UpdateCount(), 0);
    EXPECT_FALSE(Browser->Busy());
    EXPECT_EQ(Manager->HueOffset(), 10) << "the change itself went through";

    // Replaces the fixture's notice, so the browser no longer hears of the start of a change. The
    // failure now comes at the beginning of the action instead of the end.
    Manager->SetOnSkinChangingEvent([](const QString &) { throw std::runtime_error("notice failed"); });
    EXPECT_THROW(Browser->btnUseDefaultsClick(), std::runtime_error);
    EXPECT_EQ(Manager->UpdateCount(), 0);
    EXPECT_FALSE(Browser->Busy());

    // Through the button nothing escapes into the event loop.
    QTest::mouseClick(Button("btnApply"), Qt::LeftButton);
    EXPECT_FALSE(Browser->Busy());
}

TEST_F(TfrmSkinBrowserTest, ApplyWaitsWhileAChangeIsUnderWay)
{
    Browser->PrepareExecute();
    SetBars(200, 0, 0);
    // Presses Apply from inside a running change, when the bars hold 200 and the browser is
    // already busy. Were it not ignored, the hue offset would become 200.
    DuringChange nested([&] { Browser->btnApplyClick(); });
    Manager->RegisterClient(&nested);
    Manager->SetSkinName(FluentDay);
    EXPECT_EQ(Manager->HueOffset(), 0) << "ignored in the middle of the change";
}

TEST_F(TfrmSkinBrowserTest, ThemeColourHooksRunWhileTheirOwnersLive)
{
    QStringList ran;
    QObject kept;
    auto gone = std::make_unique<QObject>();
    Browser->AddThemeColorsHook(&kept, [&] { ran << QStringLiteral("kept"); });
    // The owner is passed along only to bound the hook's life: once it is destroyed the hook is
    // not called any more.
    Browser->AddThemeColorsHook(gone.get(), [&] { ran << QStringLiteral("gone"); });
    gone.reset();
    // Spoils the profile on purpose, so the last check can only pass if the refresh fills it again
    // from the skin.
    Manager->brxColorProfile()->FColMain = 0;
    Browser->RefreshThemeColors();
    EXPECT_EQ(ran, QStringList{QStringLiteral("kept")});
    EXPECT_EQ(Manager->brxColorProfile()->FColMain, Manager->SkinColors().Palette()[brxTPaletteColor::pcMainColor]);
}

TEST_F(TfrmSkinBrowserTest, HueStripFollowsTheHueCircleAndTheSkin)
{
    // Saturation 0 keeps the theme's tint; with the usual -100 there would be no hue to turn the
    // strip by.
    Manager->LoadTheme(Folder.Path(), FluentNight, FluentNight, 90, 0, 0);
    Open();
    TsTrackBar *bar = Bar("tbHue");
    for (bool skinned : {true, false}) {
        Manager->SetActive(skinned);
        const QImage image = vtest::GrabWidget(bar);
        QRect area = bar->ChannelRect().translated(0, bar->ChannelRect().height() + 4);
        // The strip leaves out half a thumb at each end, the stretch that the middle of the thumb
        // can't reach.
        area.adjust(TsTrackBar::ThumbWidth / 2, 0, -TsTrackBar::ThumbWidth / 2, 0);
        const int width = area.width();
        // Also keeps the sampled columns apart from each other.
        ASSERT_GT(width, 20);
        int turn = 0;
        if (skinned) {
            // The global hue less the offset of 90, wrapped into 0 .. 359: a shifted hue of 30
            // gives -60 and so 300. Unskinned, the turn stays 0.
            turn = brxTHsvColor::FromColor(Manager->SkinColors().GlobalColor()).WholeHue() - 90;
            turn += turn < 0 ? 360 : 0;
            ASSERT_NE(turn, 0) << "a tinted theme gives the strip a turn of its own";
        }
        // The strip starts five rows above the area's top, and this is its fifth row, well inside
        // it.
        const int y = area.top() - 5 + 4;
        for (int column : {0, 1, width / 4, width / 3, width / 2, width - 1}) {
            // Spreads the full circle over the width in whole degrees: with 200 columns, column 50
            // is 90 degrees and column 199 is 358.2, rounded to 358.
            const double degrees = static_cast<double>(delphi::Round(column * 360.0 / width));
            // Turned twice, first by the column's place on the circle and then by the skin's own
            // turn. The base colour has equal green and blue, so it starts from hue 0.
            const QRgb expected = brxTHsvColor::TurnHueArgb(brxTHsvColor::TurnHueArgb(0xFFFF5353, degrees), turn);
            EXPECT_TRUE(vtest::PixelIs(image, QPoint(area.left() + column, y), QColor(expected)))
                << "column " << column << (skinned ? " skinned" : " unskinned");
        }
        // Eight rows high: the row below is not the strip.
        const QRgb first = brxTHsvColor::TurnHueArgb(0xFFFF5353, turn);
        EXPECT_TRUE(vtest::PixelIs(image, QPoint(area.left(), area.top() + 2), QColor(first)));
        EXPECT_FALSE(vtest::PixelIs(image, QPoint(area.left(), area.top() + 3), QColor(first)));
    }
}

} // namespace

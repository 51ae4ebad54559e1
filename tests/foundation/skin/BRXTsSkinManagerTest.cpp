/*
 * Checks how a skin manager loads, shifts and drops themes, and in what order the rest of the
 * program hears of it. The fixture writes the manager's changing and changed notices into a
 * journal; recording clients and event filters write into the same journal, so comparing one list
 * proves the order across all of them. A typical test loads a theme from a staged folder, empties
 * the journal, makes a change and compares what was noted. Other tests look at the application
 * palette, widget fonts, enabled flags or grabbed pixels instead.
 */
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/brxTHsvColor.h"
#include "foundation/skin/brxTSkinClient.h"
#include "foundation/widgets/BRXTsGroupBox.h"
#include "foundation/widgets/TsPanel.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/ThemeFolder.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using vtest::ThemeFolder;

const QString FluentNight = QStringLiteral("Fluent Night");

// What happened, in order; a step repeated at once is written once.
class Journal
{
public:
    // Only the last step is compared, so a, a, b, a is kept as a, b, a. Bursts of paints shrink to
    // one entry, while a step that comes back after another one still shows as out of order.
    void Add(const QString &AStep)
    {
        if (FSteps.isEmpty() || FSteps.last() != AStep)
            FSteps.append(AStep);
    }
    // Leaves the journal empty, so the next step is written even if it equals the last one taken.
    QStringList Take() { return std::exchange(FSteps, {}); }

private:
    QStringList FSteps;
};

// Is a QObject as well as a skin client because the manager registers QObjects and redraws those
// that are also clients. It holds references, so the journal and the manager must outlive its last
// call.
class RecordingClient : public QObject, public brxTSkinClient
{
public:
    RecordingClient(Journal &AJournal, QString AName, BRXTsSkinManager &AManager)
        : FJournal(AJournal), FName(std::move(AName)), FManager(AManager)
    {}
    void AfterSkinChange() override
    {
        // Counted and noted before the possible throw, so a failing client still shows up in the
        // journal.
        ++Calls;
        FJournal.Add(FName);
        // The profile is up to date before any client runs.
        ProfileWasCurrent = FManager.brxColorProfile()->FColMain
                         == FManager.SkinColors().Palette()[brxTPaletteColor::pcMainColor];
        if (Throws)
            throw std::runtime_error("client failed");
        // Calling an empty std::function throws, so clients without a redraw action have to skip
        // this.
        if (OnRedraw)
            OnRedraw();
    }

    int Calls = 0;
    bool Throws = false;
    bool ProfileWasCurrent = false;
    std::function<void()> OnRedraw;

private:
    Journal &FJournal;
    QString FName;
    BRXTsSkinManager &FManager;
};

// Notes paints of a window and enabled changes of a group box.
class EventRecorder : public QObject
{
public:
    EventRecorder(Journal &AJournal, QEvent::Type AType, QString AStep)
        : FJournal(AJournal), FType(AType), FStep(std::move(AStep))
    {}
    // The base class returns false, so the event goes on to the watched widget; noting it does not
    // change what the widget does.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == FType)
            FJournal.Add(FStep);
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    Journal &FJournal;
    QEvent::Type FType;
    QString FStep;
};

class BRXTsSkinManagerTest : public ::testing::Test
{
protected:
    // The notices are set before any theme is loaded, so the first load is noted too. Tests that
    // don't want it in their list call Take afterwards.
    void SetUp() override
    {
        Manager = std::make_unique<BRXTsSkinManager>();
        Manager->SetOnSkinChangingEvent([this](const QString &AName) { Steps.Add(QStringLiteral("changing ") + AName); });
        Manager->SetOnSkinChangedEvent([this](const QString &AName) { Steps.Add(QStringLiteral("changed ") + AName); });
    }

    // Passes the wanted theme, the default to fall back on, then hue offset, saturation and
    // brightness. Saturation -100 makes the colours grey, so tests that need a hue load the theme
    // with other values.
    void LoadNight() { Manager->LoadTheme(Folder.Path(), FluentNight, FluentNight, 0, -100, -30); }

    ThemeFolder Folder;
    Journal Steps;
    // Declared last and so destroyed first: its notices write into Steps, which has to be there
    // still.
    std::unique_ptr<BRXTsSkinManager> Manager;
};

// A second manager made while the first lives does not take over its place. Once the first is gone
// there is no default at all.
TEST_F(BRXTsSkinManagerTest, IsTheDefaultManagerWhileItLives)
{
    EXPECT_EQ(BRXTsSkinManager::DefaultManager(), Manager.get());
    {
        BRXTsSkinManager second;
        EXPECT_EQ(BRXTsSkinManager::DefaultManager(), Manager.get());
    }
    Manager.reset();
    EXPECT_EQ(BRXTsSkinManager::DefaultManager(), nullptr);
}

TEST_F(BRXTsSkinManagerTest, AfterAChangeProfileFormsGroupBoxesClientsThenNotice)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *box = new BRXTsGroupBox(QStringLiteral("Box"), &form);
    layout->addWidget(box);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EventRecorder paints(Steps, QEvent::Paint, QStringLiteral("repaint"));
    EventRecorder toggles(Steps, QEvent::EnabledChange, QStringLiteral("group box"));
    // The filters go in after the window is exposed, so the paints of its first showing are not
    // noted.
    form.installEventFilter(&paints);
    box->installEventFilter(&toggles);
    RecordingClient first(Steps, QStringLiteral("client 1"), *Manager);
    RecordingClient second(Steps, QStringLiteral("client 2"), *Manager);
    Manager->RegisterClient(&first);
    Manager->RegisterClient(&second);

    LoadNight();

    // No event loop runs between the load and this check, so the repaint must have happened at
    // once; a merely queued one would be missing. The box goes off and on again, which makes two
    // enabled changes but a single journal entry.
    EXPECT_EQ(Steps.Take(), (QStringList{QStringLiteral("changing Fluent Night"), QStringLiteral("repaint"),
                                         QStringLiteral("group box"), QStringLiteral("client 1"),
                                         QStringLiteral("client 2"), QStringLiteral("changed Fluent Night")}));
    EXPECT_TRUE(first.ProfileWasCurrent);
    EXPECT_TRUE(box->isEnabled()) << "the double toggle leaves the box as it was";
}

TEST_F(BRXTsSkinManagerTest, AThrowingClientEndsTheRoundButTheNoticeFollows)
{
    // Loaded before the clients are registered, so that the hue change below is the first round
    // they see.
    LoadNight();
    RecordingClient first(Steps, QStringLiteral("client 1"), *Manager);
    RecordingClient second(Steps, QStringLiteral("client 2"), *Manager);
    first.Throws = true;
    Manager->RegisterClient(&first);
    Manager->RegisterClient(&second);
    Steps.Take();

    // The exception must not come out of this call, or the test would fail here. It ends the round
    // before the second client is reached.
    Manager->SetHueOffset(40);

    EXPECT_EQ(Steps.Take(), (QStringList{QStringLiteral("changing Fluent Night"), QStringLiteral("client 1"),
                                         QStringLiteral("changed Fluent Night")}));
    EXPECT_EQ(second.Calls, 0);
}

TEST_F(BRXTsSkinManagerTest, ClientsAreListedOnceAndDestroyedOnesDropOut)
{
    LoadNight();
    RecordingClient kept(Steps, QStringLiteral("kept"), *Manager);
    auto gone = std::make_unique<RecordingClient>(Steps, QStringLiteral("gone"), *Manager);
    // A plain QObject is accepted by registration although it has no redraw method; it counts in
    // the list and is passed over in a round.
    QObject notAClient;
    Manager->RegisterClient(&kept);
    Manager->RegisterClient(&kept);
    Manager->RegisterClient(gone.get());
    Manager->RegisterClient(&notAClient);
    // One for the twice registered client, one for the client about to be destroyed and one for
    // the plain object.
    EXPECT_EQ(Manager->ClientCount(), 3) << "a control registered twice is listed once";

    gone.reset();
    EXPECT_EQ(Manager->ClientCount(), 2);
    // Hue offsets 10 and then 20 each differ from the value before; setting the same value again
    // would start no round and prove nothing.
    Manager->SetHueOffset(10);
    EXPECT_EQ(kept.Calls, 1) << "redrawn once, not once per registration";

    Manager->UnRegisterClient(&kept);
    EXPECT_FALSE(Manager->IsClient(&kept));
    Manager->SetHueOffset(20);
    EXPECT_EQ(kept.Calls, 1);
    EXPECT_TRUE(Manager->IsClient(&notAClient)) << "listed but skipped: it draws nothing";
}

TEST_F(BRXTsSkinManagerTest, RegisteringAgainWhileRedrawingDoesNotGrowTheList)
{
    LoadNight();
    // A settings panel hands the manager to its sections again at every redraw.
    RecordingClient panel(Steps, QStringLiteral("panel"), *Manager);
    std::vector<std::unique_ptr<RecordingClient>> sections;
    for (int i = 0; i < 11; ++i)
        sections.push_back(std::make_unique<RecordingClient>(Steps, QStringLiteral("section"), *Manager));
    // Registers clients while the manager is walking its list, so the list grows from 1 to 12
    // entries in the middle of the first round. The walk has to cope with that and leave the new
    // entries for the next round.
    panel.OnRedraw = [&] {
        for (const auto &section : sections)
            Manager->RegisterClient(section.get());
    };
    Manager->RegisterClient(&panel);
    // Offsets 10, 20 and 30 give three real rounds. The second and third register the same 11
    // sections again and must leave the count at 12.
    for (int round = 1; round <= 3; ++round)
        Manager->SetHueOffset(round * 10);
    EXPECT_EQ(Manager->ClientCount(), 12);
    EXPECT_EQ(sections.front()->Calls, 2) << "added during the first round, redrawn in the next two";
}

TEST_F(BRXTsSkinManagerTest, AnUpdateAppliesItsChangesOnce)
{
    LoadNight();
    Steps.Take();
    // Updates nest by counting: two begins make 2, the first end leaves 1 and still holds
    // everything back, the second reaches 0 and applies the four settings as one change.
    Manager->BeginUpdate();
    Manager->BeginUpdate();
    Manager->SetSkinName(QStringLiteral("Fluent Day"));
    Manager->SetHueOffset(30);
    Manager->SetSaturation(10);
    Manager->SetBrightness(-10);
    Manager->EndUpdate();
    EXPECT_TRUE(Steps.Take().isEmpty()) << "nothing happens before the outer update ends";
    // The theme in use stays the old one until the update is applied, even though a new name has
    // been set.
    EXPECT_EQ(Manager->Theme()->Name(), FluentNight);
    Manager->EndUpdate();
    EXPECT_EQ(Steps.Take(), (QStringList{QStringLiteral("changing Fluent Day"), QStringLiteral("changed Fluent Day")}));
    EXPECT_EQ(Manager->Theme()->Name(), QStringLiteral("Fluent Day"));
    EXPECT_EQ(Manager->Shift(), (brxTThemeShift{30, 10, -10}));
    Manager->EndUpdate(); // one too many: ignored
    EXPECT_EQ(Manager->UpdateCount(), 0);

    Manager->SetSaturation(10);
    EXPECT_TRUE(Steps.Take().isEmpty()) << "setting the value it has changes nothing";
}

TEST_F(BRXTsSkinManagerTest, ListsOnlyUsableThemesAndFallsBackToTheDefault)
{
    // Six characters as a colour needs, but none of them a hex digit.
    Folder.Add(QStringLiteral("Broken"), "[Palette]\npcMainColor = #zzzzzz\n");
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    Folder.Add(QStringLiteral("Garbage"), QByteArray("\x00\x01\x02\xff", 4));
    Manager->SetSkinDirectory(Folder.Path());
    const QStringList names = Manager->GetSkinNames();
    EXPECT_EQ(names.size(), Folder.StagedCount());
    EXPECT_TRUE(names.contains(FluentNight));
    EXPECT_FALSE(names.contains(QStringLiteral("Broken")));
    EXPECT_FALSE(Manager->ThemeExists(QStringLiteral("Broken")));
    EXPECT_FALSE(Manager->ThemeExists(QString()));

    // A missing theme, an unusable one and a name that leads out of the folder all end at the
    // default. The manager then reports the default's name, not the wanted one.
    for (const QString &wanted : {QStringLiteral("No Such Theme"), QStringLiteral("Broken"), QStringLiteral("../Fluent Night")}) {
        Manager->LoadTheme(Folder.Path(), wanted, FluentNight, 0, -100, -30);
        EXPECT_EQ(Manager->SkinName(), FluentNight) << wanted.toStdString();
        EXPECT_TRUE(Manager->IsSkinned()) << wanted.toStdString();
    }
}

TEST_F(BRXTsSkinManagerTest, AGarbledThemeIsRefusedAndTheSkinStays)
{
    LoadNight();
    // Taken with the good theme in use, to show that a refused theme does not change half of the
    // palette before it fails.
    const QPalette before = QGuiApplication::palette();
    Folder.Add(QStringLiteral("Broken"), "[Palette]\npcMainColor = #123\n");
    Steps.Take();

    Manager->SetSkinName(QStringLiteral("Broken"));

    EXPECT_EQ(Manager->SkinName(), FluentNight);
    EXPECT_TRUE(Manager->LastError().contains(QStringLiteral("Broken.vtheme"))) << Manager->LastError().toStdString();
    EXPECT_EQ(QGuiApplication::palette(), before);
    EXPECT_TRUE(Manager->IsSkinned());

    // Without any theme in use yet, a refused one leaves the program unskinned.
    BRXTsSkinManager fresh;
    // The default is the same broken theme, so there is nothing to fall back on.
    fresh.LoadTheme(Folder.Path(), QStringLiteral("Broken"), QStringLiteral("Broken"), 0, 0, 0);
    EXPECT_FALSE(fresh.IsSkinned());
    EXPECT_FALSE(fresh.LastError().isEmpty());
}

TEST_F(BRXTsSkinManagerTest, TheApplicationLooksAsBeforeOnceTheSkinIsOff)
{
    // Has to be read before the first load, because loading replaces the application palette.
    const QPalette original = QGuiApplication::palette();
    LoadNight();
    const QColor window = delphi::ColorToQColor(Manager->SkinColors().GlobalColor());
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), window);
    EXPECT_TRUE(qApp->styleSheet().isEmpty()) << "palettes only: a style sheet would cut font inheritance";

    Steps.Take();
    Manager->SetActive(false);
    EXPECT_EQ(QGuiApplication::palette(), original);
    EXPECT_FALSE(Manager->IsSkinned());
    EXPECT_TRUE(Steps.Take().isEmpty()) << "no notices for switching off";

    // The theme survives being switched off: no new load is needed to get the same window colour
    // back.
    Manager->SetActive(true);
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), window);
    Manager.reset();
    EXPECT_EQ(QGuiApplication::palette(), original) << "the manager's end puts the look back";
}

TEST_F(BRXTsSkinManagerTest, AWindowsFontStillReachesWidgetsInsideFrames)
{
    LoadNight();
    QWidget form;
    QFont font = form.font();
    font.setPixelSize(21);
    form.setFont(font);
    // The panel and the plain widget stand between window and label. If either had a font of its
    // own set, the label would no longer follow the window.
    auto *panel = new TsPanel(&form);
    auto *inner = new QWidget(panel);
    auto *label = new QLabel(QStringLiteral("text"), inner);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(label->font().pixelSize(), 21);
    font.setPixelSize(25);
    form.setFont(font);
    EXPECT_EQ(label->font().pixelSize(), 25) << "and follows it when it changes";
}

TEST_F(BRXTsSkinManagerTest, TheGroupBoxWalkKeepsEachBoxsOwnSetting)
{
    QWidget form;
    // Three cases: a box switched off itself, a box that is off only through its parent, and a box
    // nested in that one.
    auto *off = new BRXTsGroupBox(&form);
    off->setEnabled(false);
    auto *parent = new QWidget(&form);
    auto *inside = new BRXTsGroupBox(parent);
    auto *nested = new BRXTsGroupBox(inside);
    parent->setEnabled(false);
    form.show();

    LoadNight();

    EXPECT_FALSE(off->isEnabled());
    EXPECT_FALSE(inside->isEnabled());
    // Qt remembers an explicit setEnabled(false) on a child even when its parent comes back on.
    // Had the walk restored the boxes from isEnabled alone, this box would now stay disabled.
    parent->setEnabled(true);
    EXPECT_TRUE(inside->isEnabled()) << "a box disabled only by its parent is not pinned disabled";
    EXPECT_TRUE(nested->isEnabled());
}

TEST_F(BRXTsSkinManagerTest, SkinHueTurnIsTheGlobalHueLessTheOffset)
{
    // With no shift the global colour is the theme's own, so its hue is the value to compare with.
    Manager->LoadTheme(Folder.Path(), FluentNight, FluentNight, 0, 0, 0);
    const int hue = brxTHsvColor::FromColor(Manager->SkinColors().GlobalColor()).WholeHue();
    EXPECT_EQ(Manager->SkinHueTurn(), hue);
    // For a hue of 210 the shifted colour has (210 + 300) % 360 = 150; less 300 that is -150, and
    // wrapped it is 210 again.
    Manager->SetHueOffset(300);
    // The shifted global hue less the offset is the theme's own hue again, give or take
    // the rounding of the shifted colour, wrapped into 0 .. 359.
    EXPECT_NEAR(Manager->SkinHueTurn(), hue, 4);
    Manager->SetSaturation(-100);
    // Hue 0 less 300 is -300, which wraps to 60.
    EXPECT_EQ(Manager->SkinHueTurn(), 360 - 300) << "a grey has hue 0";
}

TEST_F(BRXTsSkinManagerTest, SkinSectionsColourTheWidgetsPutIntoThem)
{
    QWidget form;
    auto *grip = new QWidget(&form);
    grip->setGeometry(0, 0, 20, 20);
    form.resize(40, 40);
    BRXTsSkinManager::SetSkinSection(grip, QStringLiteral("SCROLLSLIDERV"));
    EXPECT_EQ(grip->property(BRXTsSkinManager::SkinSectionProperty).toString(), QStringLiteral("SCROLLSLIDERV"));
    EXPECT_FALSE(grip->autoFillBackground()) << "no theme yet: the widget keeps its own look";

    LoadNight();
    // Reads the colours anew at each call, so the check after the brightness change compares with
    // the new colour rather than the old one.
    const auto sectionColour = [this] {
        return delphi::ColorToQColor(Manager->SkinColors().Section(QStringLiteral("SCROLLSLIDERV")).Color);
    };
    // Point 10, 10 is the middle of the 20 by 20 grip, so the pixel is the grip's and not the
    // form's.
    EXPECT_EQ(form.grab().toImage().pixelColor(10, 10), sectionColour());
    EXPECT_EQ(grip->palette().color(QPalette::WindowText),
              delphi::ColorToQColor(Manager->SkinColors().Section(QStringLiteral("SCROLLSLIDERV")).FontColor));
    Manager->SetBrightness(20);
    EXPECT_EQ(form.grab().toImage().pixelColor(10, 10), sectionColour()) << "it follows the skin";

    BRXTsSkinManager::SetSkinSection(grip, QString());
    EXPECT_FALSE(grip->property(BRXTsSkinManager::SkinSectionProperty).isValid());
    EXPECT_FALSE(grip->autoFillBackground());
    // Qt sets this attribute when a widget gets a palette of its own; without it the grip inherits
    // from its parent again.
    EXPECT_FALSE(grip->testAttribute(Qt::WA_SetPalette)) << "its own palette back";
}

} // namespace

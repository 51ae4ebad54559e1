/*
 * Tests the folding section, the divider and the web label without a skin manager, and at the end
 * with one. Section is a ready-made collapsible container with known content, so heights can be
 * written as sums: an expanded section follows the bottom of its content or, with a grip, its
 * stored height, and a collapsed one follows its header. Its change counter shows how often a step
 * was reported. Title sizes depend on the font, so they are measured and not written as numbers.
 */
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TShape.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsWebLabel.h"
#include "foundation/widgets/brxTCollapsibleContainer.h"
#include "foundation/widgets/brxTDivider.h"
#include "foundation/widgets/brxTWidgetScale.h"
#include "foundation/widgets/brxTsWebLabel.h"

#include "tests/support/ThemeFolder.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A section with one content control ending at y = 100.
class Section : public brxTCollapsibleContainer
{
public:
    // The default content ends at y = 40 + 60 = 100, which makes an expanded section 1 + 100 + 10
    // = 111 high.
    explicit Section(QWidget *AParent = nullptr, QRect AContent = QRect(10, 40, 100, 60)) : brxTCollapsibleContainer(AParent)
    {
        // Content and title are set before Loaded(), which completes the setup. The counter is
        // cleared after it, so notices raised while setting up do not count in the tests.
        Content = new QWidget(this);
        Content->setGeometry(AContent);
        SetTitleText(QStringLiteral("Section"));
        SetOnCollapseChanged([this](QObject *ASender) {
            EXPECT_EQ(ASender, this);
            ++Changes;
        });
        Loaded();
        Changes = 0;
    }
    // The title's top is 2, and the bottom of the header is one less than its height further down.
    // Without a skin manager the margin is 10.
    int CollapsedHeight() const { return 2 + HeaderHeight() - 1 + CollapsedTopMargin(); }

    // Owned by the section as its parent.
    QWidget *Content;
    int Changes = 0;
};

TEST(brxTCollapsibleContainer, HeightsByStateAndSetting)
{
    ASSERT_EQ(BRXTsSkinManager::DefaultManager(), nullptr) << "sizes below are the no-skin picks";
    Section probe;
    const int header = probe.HeaderHeight();
    EXPECT_EQ(header, 6 + probe.Title()->height());
    const struct
    {
        // Each row is a fresh section. Original and minimum height matter only when it is expanded
        // with a grip: the collapsed grip row ignores its minimum of 100, and the rows without a
        // grip ignore the 150. The rows that are not collapsible drop the leading 1, so content
        // ending at 100 gives 110.
        const char *what;
        bool collapsible, collapsed, allowVResize;
        int originalHeight, minHeight;
        int height;
    } cases[] = {
        {"expanded: 1 + content bottom + 10", true, false, false, 150, 100, 1 + 100 + 10},
        {"collapsed: title top + header - 1 + 10", true, true, false, 150, 100, 2 + header - 1 + 10},
        {"collapsed with a grip", true, true, true, 150, 100, 2 + header - 1 + 10},
        {"expanded with a grip: its own height", true, false, true, 180, 100, 180},
        {"expanded with a grip, never below the minimum", true, false, true, 80, 120, 120},
        {"not collapsible: content bottom + 10", false, true, false, 150, 100, 100 + 10},
        {"not collapsible with a grip", false, false, true, 170, 100, 170},
    };
    for (const auto &c : cases) {
        Section section;
        section.SetCollapsible(c.collapsible);
        section.SetAllowVResize(c.allowVResize);
        section.SetOriginalHeight(c.originalHeight);
        section.SetMinHeight(c.minHeight);
        // Set last, after everything the height depends on. The section starts expanded, yet the
        // rows passing false also expect exactly one notice from these five calls.
        section.SetCollapsed(c.collapsed);
        EXPECT_EQ(section.height(), c.height) << c.what;
        EXPECT_EQ(section.Changes, c.collapsible ? 1 : 0) << c.what << ": the change notice is for collapsible sections";
        if (c.collapsible) {
            EXPECT_EQ(section.SizeRect(), section.geometry()) << c.what;
        }
    }
}

TEST(brxTCollapsibleContainer, ClickingTheTitleFoldsAndUnfolds)
{
    Section section;
    section.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
    EXPECT_EQ(section.height(), 111);
    QTest::mouseClick(section.Title(), Qt::LeftButton);
    // Folding ignores the content, which still ends at y = 100, and leaves the header with its
    // margin.
    EXPECT_TRUE(section.Collapsed());
    EXPECT_EQ(section.height(), section.CollapsedHeight());
    QTest::mouseClick(section.Title(), Qt::LeftButton);
    EXPECT_FALSE(section.Collapsed());
    EXPECT_EQ(section.height(), 111) << "back to the height of its content";
    EXPECT_EQ(section.Changes, 2) << "one notice per click";

    section.SetAllowVResize(true);
    // Differs from the 111 the content would give, so the last check can tell the two sources of
    // the height apart.
    section.SetOriginalHeight(160);
    QTest::mouseClick(section.Title(), Qt::LeftButton);
    QTest::mouseClick(section.Title(), Qt::LeftButton);
    EXPECT_EQ(section.height(), 160) << "with a grip: back to its dragged height";
}

TEST(brxTCollapsibleContainer, AnInnerSectionResizesTheOuterInTheSameStep)
{
    Section outer(nullptr, QRect(10, 30, 50, 10));
    // The inner section is a child of the outer one and lies lower than the outer's own content,
    // which ends at y = 40. It therefore decides the outer's height, both open and folded.
    auto *inner = new Section(&outer, QRect(5, 40, 50, 100));
    inner->move(0, 30);
    // Moving the inner section changes where its bottom lies, and Adjust() passes this on: 30 +
    // 151 = 181, so the outer becomes 1 + 181 + 10 = 192 high.
    inner->Adjust();
    ASSERT_EQ(inner->height(), 1 + 140 + 10);
    EXPECT_EQ(outer.height(), 1 + 30 + inner->height() + 10);
    const int outerChanges = outer.Changes;

    inner->SetCollapsed(true);

    // No events are processed between the call and this check, so the outer must have been resized
    // inside SetCollapsed itself. One step inside gives one notice outside.
    EXPECT_EQ(outer.height(), 1 + 30 + inner->CollapsedHeight() + 10);
    EXPECT_EQ(outer.Changes, outerChanges + 1);
    inner->SetCollapsed(false);
    EXPECT_EQ(outer.height(), 1 + 30 + 151 + 10);
}

TEST(brxTCollapsibleContainer, GripDragStopsAtTheMinimumHeight)
{
    Section section;
    section.SetAllowVResize(true);
    // Original height, minimum and grip are set one by one, and Adjust() then brings the section
    // to 200.
    section.SetOriginalHeight(200);
    section.SetMinHeight(100);
    section.Adjust();
    section.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
    QWidget *grip = section.Resizer();
    EXPECT_EQ(grip->geometry().bottom(), section.height() - 1) << "the grip sits at the bottom";
    EXPECT_EQ(grip->height(), brxTWidgetScale::PickForDpiLevel(9, 6, 9));

    // Positions are given on the screen: the grip moves with the section's bottom.
    const QPoint start = grip->mapToGlobal(QPoint(20, 3));
    // The mapping is done again for each move. The grip shifts as the section resizes, so a
    // position fixed in the grip's own coordinates would point somewhere else after the first
    // move.
    const auto moveTo = [grip](QPoint AGlobal) { QTest::mouseMove(grip, grip->mapFromGlobal(AGlobal)); };
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(20, 3));
    moveTo(start + QPoint(0, -150));
    EXPECT_EQ(section.height(), 100) << "200 - 150 is below the minimum";
    moveTo(start + QPoint(0, 40));
    // 200 + 40: the distance counts from the press, not from the height of 100 where the last move
    // stopped.
    EXPECT_EQ(section.height(), 240);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFromGlobal(start + QPoint(0, 40)));
    // The dragged height becomes the stored one, which is what unfolding returns to.
    EXPECT_EQ(section.OriginalHeight(), 240);
    moveTo(start + QPoint(0, 80));
    EXPECT_EQ(section.height(), 240) << "no drag after the release";

    // The grip shows its skin section while the pointer is on it.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(grip, &enter);
    EXPECT_EQ(grip->property(BRXTsSkinManager::SkinSectionProperty).toString(), QStringLiteral("SCROLLSLIDERV"));
    EXPECT_EQ(grip->cursor().shape(), Qt::SplitVCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(grip, &leave);
    // On leaving, the property is removed altogether and not set to an empty name.
    EXPECT_FALSE(grip->property(BRXTsSkinManager::SkinSectionProperty).isValid());

    section.SetAllowVResize(false);
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(20, 3));
    // Here the start is taken from the grip's current place, because the earlier start point
    // belongs to a section 200 high.
    moveTo(grip->mapToGlobal(QPoint(20, 3)) + QPoint(0, 50));
    EXPECT_EQ(section.height(), 240) << "without AllowVResize the grip does nothing";
}

TEST(brxTCollapsibleContainer, HeaderLineFollowsTheTitle)
{
    Section section;
    section.resize(300, section.height());
    section.show(); // a hidden widget gets its resize only when shown
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
    const int header = section.HeaderHeight();
    EXPECT_EQ(section.Header()->geometry(), QRect(0, 0, 300, header));
    EXPECT_EQ(section.Title()->pos(), QPoint(4, 2));
    const QRect line = section.Bevel()->geometry();
    // The line begins 4 pixels after the title and ends 4 before the right edge, so it takes up
    // whatever width the title leaves.
    EXPECT_EQ(line.left(), 4 + section.Title()->width() + 4);
    EXPECT_EQ(line.top(), header / 2);
    EXPECT_EQ(line.width(), 300 - line.left() - 4);
    EXPECT_EQ(line.height(), 2);
    section.SetTitleLeftMargin(20);
    EXPECT_EQ(section.Title()->x(), 20);
    // A change of margin moves title and line together, keeping the gap of 4.
    EXPECT_EQ(section.Bevel()->x(), 20 + section.Title()->width() + 4);
    section.SetHintEx(QStringLiteral("Fold"));
    // The hint text is stored but stays hidden until ShowHintEx is on.
    EXPECT_TRUE(section.Title()->toolTip().isEmpty());
    section.SetShowHintEx(true);
    EXPECT_EQ(section.Title()->toolTip(), QStringLiteral("Fold"));
}

TEST(brxTDivider, LineRunsPositionPercentOfTheFreeWidth)
{
    brxTDivider divider;
    divider.SetTitleText(QStringLiteral("Focus"));
    divider.resize(300, 40);
    divider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&divider));
    const QRect title = divider.Title()->geometry();
    EXPECT_EQ(title.left(), 4);
    EXPECT_EQ(title.top(), 20 - title.height() / 2);
    // The free width runs from here to 4 pixels before the right edge. If the title were 42 wide,
    // the line would start at 50 with 246 free, and position 50 would give 123.
    const int left = 4 + title.width() + 4;
    for (int position : {100, 50, 0}) {
        // At 0 the line has no width but keeps its place, so left and top are checked for all
        // three positions.
        divider.SetPosition(position);
        const QRect line = divider.Bevel()->geometry();
        EXPECT_EQ(line.left(), left) << position;
        EXPECT_EQ(line.top(), 20 + title.height() / 5) << position;
        EXPECT_EQ(line.width(), position * (300 - left - 4) / 100) << position;
    }
}

// Colours without and with a theme, and the SkinManager property of the three widgets.
TEST(brxTCollapsibleContainer, WidgetsTakeTheirColoursFromTheSkinManager)
{
    Section section;
    brxTDivider divider;
    brxTsWebLabel link(QStringLiteral("Help"));
    EXPECT_EQ(section.Bevel()->FillColor(), section.palette().color(QPalette::Mid)) << "no manager: the default line colour";
    // Empty means that no colour has been set, which differs from holding a default colour.
    EXPECT_FALSE(link.NormalColor().has_value());

    vtest::ThemeFolder folder;
    BRXTsSkinManager manager;
    manager.LoadTheme(folder.Path(), QStringLiteral("Fluent Night"), QStringLiteral("Fluent Night"), 0, 0, 0);
    const QColor label = delphi::ColorToQColor(manager.SkinColors().Palette()[brxTPaletteColor::pcLabelText]);
    const QColor faded = delphi::ColorToQColor(manager.SkinColors().DisabledTextColor());
    section.SetSkinManager(&manager);
    divider.SetSkinManager(&manager);
    link.SetSkinManager(&manager);
    for (QObject *client : std::initializer_list<QObject *>{&section, &divider, &link})
        EXPECT_TRUE(manager.IsClient(client));
    // The line uses the faded colour even while the section is enabled; the title uses the label
    // colour until it is disabled.
    EXPECT_EQ(section.Bevel()->FillColor(), faded);
    EXPECT_EQ(section.Title()->NormalColor(), label);
    EXPECT_EQ(section.Title()->HoverColor(), label);
    EXPECT_EQ(divider.Bevel()->FillColor(), faded);
    EXPECT_EQ(link.NormalColor(), label);

    // Only the enabled state changes here. The widgets must recolour themselves without a call
    // from the manager.
    section.setEnabled(false);
    link.setEnabled(false);
    EXPECT_EQ(section.Title()->NormalColor(), faded) << "a disabled section's title is faded";
    EXPECT_EQ(link.HoverColor(), faded);

    // The widgets were declared before the manager and outlive it, so they are detached while it
    // still exists. Passing null also takes them off its client list.
    section.SetSkinManager(nullptr);
    divider.SetSkinManager(nullptr);
    link.SetSkinManager(nullptr);
    EXPECT_EQ(manager.ClientCount(), 0);
    {
        // Destroyed at the end of this block while still attached, so its destructor has to do the
        // removal.
        brxTsWebLabel gone;
        gone.SetSkinManager(&manager);
        EXPECT_EQ(manager.ClientCount(), 1);
    }
    EXPECT_EQ(manager.ClientCount(), 0) << "a widget leaves the list when it goes";
}

} // namespace

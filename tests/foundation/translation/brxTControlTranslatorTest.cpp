/*
 * Checks how a brxTDBTranslation set to German changes the captions of live widgets, tab sheets
 * and menus. The tests build small forms whose captions are English texts from the seeded
 * database, call one of the store's Translate methods and read the captions back. One table of
 * controls drives the form test; its flag says whether the class is translated at all. The
 * collecting test switches the store to English instead and counts database rows, since there a
 * lookup shows in the table and not in the caption.
 */
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/widgets/BRXTsGroupBox.h"
#include "foundation/widgets/BRXTsLabel.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsDateEdit.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsRadioButton.h"
#include "foundation/widgets/TsTabSheet.h"
#include "foundation/widgets/TsWebLabel.h"
#include "foundation/widgets/brxTsCheckbox.h"
#include "tests/foundation/translation/TranslationTestDatabase.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using vtest::TranslationTestDatabase;

// This English text and its German translation are both in the seeded database, so a caption that
// stays "Close" was passed over and not merely unknown.
const QString Close = QStringLiteral("Close");
const QString Schliessen = QStringLiteral("Schließen");

// One control on the test form: how to make it with the caption "Close" below a parent,
// how to read the caption the user sees, and whether translation changes it.
struct TControlCase
{
    const char *FName;
    // Returns the widget that carries the caption. For a box with a bound label this is the label
    // and not the box.
    std::function<QWidget *(QWidget *)> FMake;
    // False means the caption must still read "Close" after the form was translated.
    bool FTranslated;
};

template <typename T> QWidget *WithText(QWidget *AParent)
{
    auto *control = new T(AParent);
    control->setText(Close);
    return control;
}

template <typename T> QWidget *WithTitle(QWidget *AParent)
{
    auto *control = new T(AParent);
    control->setTitle(Close);
    return control;
}

// A box with its label bound to it: the label carries the caption.
template <typename T> QWidget *WithBoundLabel(QWidget *AParent)
{
    auto *control = new T(AParent);
    auto *label = new QLabel(Close, AParent);
    // The buddy decides the outcome: a QLabel without one keeps its caption, as does a label bound
    // to a plain QLineEdit, while the same QLabel bound to a TsEdit is translated.
    label->setBuddy(control);
    return label;
}

QWidget *Panel(QWidget *AParent)
{
    auto *panel = new TsPanel(AParent);
    panel->SetCaption(Close);
    return panel;
}

// Tries the widget families one after the other. qobject_cast also accepts derived classes, so one
// branch serves a whole family of controls.
QString Caption(const QWidget *AControl)
{
    if (const auto *label = qobject_cast<const QLabel *>(AControl))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(AControl))
        return button->text();
    if (const auto *box = qobject_cast<const QGroupBox *>(AControl))
        return box->title();
    if (const auto *panel = qobject_cast<const TsPanel *>(AControl))
        return panel->Caption();
    // Differs from both expected captions, so a control that fits no branch fails its check
    // instead of passing as untranslated.
    return QStringLiteral("<no caption>");
}

const std::vector<TControlCase> &ControlCases()
{
    // The table is static, so the form test can keep pointers to its entries while it builds the
    // widgets.
    static const std::vector<TControlCase> cases{
        {"TsLabel", WithText<TsLabel>, true},
        {"BRXTsLabel", WithText<BRXTsLabel>, true},
        {"TsWebLabel", WithText<TsWebLabel>, true},
        {"TsButton", WithText<TsButton>, true},
        {"TsCheckBox", WithText<TsCheckBox>, true},
        {"TsRadioButton", WithText<TsRadioButton>, true},
        {"TsGroupBox", WithTitle<TsGroupBox>, true},
        {"BRXTsGroupBox", WithTitle<BRXTsGroupBox>, true},
        {"TsPanel", Panel, true},
        {"TsComboBox label", WithBoundLabel<TsComboBox>, true},
        {"TsEdit label", WithBoundLabel<TsEdit>, true},
        {"TsDateEdit label", WithBoundLabel<TsDateEdit>, true},
        // Classes are matched exactly: a derived class of its own keeps its caption.
        {"brxTsCheckbox", WithText<brxTsCheckbox>, false},
        {"QCheckBox", WithText<QCheckBox>, false},
        {"QLabel", WithText<QLabel>, false},
        {"label bound to a plain edit", WithBoundLabel<QLineEdit>, false},
    };
    return cases;
}

class ControlTranslatorTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use FStore without
    // checking it again.
    void SetUp() override
    {
        FStore = std::make_unique<brxTDBTranslation>(QStringLiteral("German"), FDatabase.Info());
        ASSERT_TRUE(FStore->IsConnected()) << FStore->LastError().toStdString();
        FStore->SetLanguage(QStringLiteral("German"));
    }

    // Declared before FStore because members are destroyed in reverse order: the store goes first,
    // while its database still exists.
    TranslationTestDatabase FDatabase;
    std::unique_ptr<brxTDBTranslation> FStore;
};

TEST_F(ControlTranslatorTest, FormControlsAreTranslatedByClassName)
{
    QWidget form;
    form.setWindowTitle(QStringLiteral("Options"));
    // Controls straight on the form, and the same controls two containers down.
    auto *outer = new QWidget(&form);
    // The panel has no caption of its own; it is here to put the nested controls below a second
    // container.
    auto *inner = new TsPanel(outer);
    std::vector<std::pair<const TControlCase *, QWidget *>> direct;
    std::vector<std::pair<const TControlCase *, QWidget *>> nested;
    // Each case is made twice, once per depth, so a walk that stops at the form's direct children
    // would fail on the nested list. The widgets belong to their parents and go with the form.
    for (const TControlCase &item : ControlCases()) {
        direct.emplace_back(&item, item.FMake(&form));
        nested.emplace_back(&item, item.FMake(inner));
    }

    FStore->TranslateForm(&form);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Optionen"));
    // The braces copy both lists, which is cheap and harmless as they hold only pointers.
    for (const auto &list : {direct, nested}) {
        for (const auto &[item, control] : list) {
            // Names the control in the failure message; without it a wrong caption could not be
            // traced to its table entry.
            SCOPED_TRACE(item->FName);
            EXPECT_EQ(Caption(control), item->FTranslated ? Schliessen : Close);
        }
    }
}

TEST_F(ControlTranslatorTest, TabSheetCaptionIsItsTabText)
{
    QWidget form;
    auto *tabs = new QTabWidget(&form);
    // Made without a parent because addTab() puts the page into the tab widget, and with it below
    // the form.
    auto *sheet = new TsTabSheet;
    tabs->addTab(sheet, QStringLiteral("Options"));
    // A plain QWidget page with a known text on its tab. It must keep "Close", which shows that
    // the class of the page decides and not the tab text.
    tabs->addTab(new QWidget, Close);
    auto *onSheet = new TsCheckBox(Close, sheet);

    FStore->TranslateForm(&form);

    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Optionen"));
    // The caption read from the sheet has to agree with the text on the tab, here "Optionen" in
    // both places.
    EXPECT_EQ(sheet->Caption(), QStringLiteral("Optionen"));
    EXPECT_EQ(tabs->tabText(1), Close);
    EXPECT_EQ(onSheet->text(), Schliessen);
}

TEST_F(ControlTranslatorTest, ChildWindowsWaitForTheirOwnTurn)
{
    QWidget form;
    // A dialog is a window of its own even with a parent, so it is among the form's children and
    // still not part of the form's surface.
    auto *dialog = new QDialog(&form);
    dialog->setWindowTitle(Close);
    auto *onDialog = new TsButton(Close, dialog);

    FStore->TranslateForm(&form);
    EXPECT_EQ(dialog->windowTitle(), Close);
    EXPECT_EQ(onDialog->text(), Close);

    // The same dialog passed in directly is translated together with its button, so the first call
    // left it out because it is a window and not because its texts are unknown.
    FStore->TranslateForm(dialog);
    EXPECT_EQ(dialog->windowTitle(), Schliessen);
    EXPECT_EQ(onDialog->text(), Schliessen);
}

// Three menu levels, each with a different text, so a caption fetched for the wrong item would
// show up.
TEST_F(ControlTranslatorTest, PopupMenuItemsAtEveryLevelButSeparators)
{
    QMenu menu;
    QAction *top = menu.addAction(Close);
    menu.addSeparator();
    QMenu *sub = menu.addMenu(QStringLiteral("Options"));
    QAction *nested = sub->addAction(QStringLiteral("Open file"));
    // The seeded list has no entry for a dash, so this test shows only that its text survives.
    // Whether the dash is looked up at all is settled by the collecting test below.
    QAction *dash = sub->addAction(QStringLiteral("-"));
    QMenu *deeper = sub->addMenu(QStringLiteral("Size"));
    QAction *deepest = deeper->addAction(QStringLiteral("Sharpness"));

    FStore->TranslatePopupMenu(&menu);

    EXPECT_EQ(top->text(), Schliessen);
    // The title of a submenu is the text of its menuAction(), which is the item shown in the menu
    // above it.
    EXPECT_EQ(sub->menuAction()->text(), QStringLiteral("Optionen"));
    EXPECT_EQ(nested->text(), QStringLiteral("Datei öffnen"));
    EXPECT_EQ(dash->text(), QStringLiteral("-"));
    EXPECT_EQ(deeper->menuAction()->text(), QStringLiteral("Größe"));
    EXPECT_EQ(deepest->text(), QStringLiteral("Schärfe"));
}

TEST_F(ControlTranslatorTest, OnlyATopLevelDashIsCollected)
{
    // With English selected, an unknown text that is looked up gets stored in NATIVES. The row
    // count therefore tells whether the dash was looked up: 0 after the first call, when it stands
    // only in the submenu, and 1 once it stands at the top level too.
    FStore->SetLanguage(QStringLiteral("English"));
    QMenu menu;
    QMenu *sub = menu.addMenu(QStringLiteral("Options"));
    sub->addAction(QStringLiteral("-"));
    FStore->TranslatePopupMenu(&menu);
    EXPECT_EQ(FDatabase.NativeRows(QStringLiteral("-")), 0);

    menu.addAction(QStringLiteral("-"));
    FStore->TranslatePopupMenu(&menu);
    EXPECT_EQ(FDatabase.NativeRows(QStringLiteral("-")), 1);
}

TEST_F(ControlTranslatorTest, TranslateAllWalksEveryWindowAndTheNamedMenus)
{
    QWidget main;
    main.setObjectName(QStringLiteral("frmMain"));
    main.setWindowTitle(QStringLiteral("Options"));
    auto *onMain = new TsButton(Close, &main);
    auto *named = new QMenu(&main);
    named->setObjectName(QStringLiteral("pumTriggerWeb"));
    QAction *namedItem = named->addAction(Close);
    auto *unnamed = new QMenu(&main);
    // Same parent and same item text as the menu before it; only the object name differs, and that
    // alone keeps its item in English.
    unnamed->setObjectName(QStringLiteral("pumSomethingElse"));
    QAction *unnamedItem = unnamed->addAction(Close);

    // It has no parent, so it cannot be reached from the main window; TranslateAll() has to find
    // it as a top-level window by itself.
    QWidget tool(nullptr, Qt::Tool);
    tool.setWindowTitle(Close);
    auto *onTool = new TsLabel(Close, &tool);
    // The image browser's menus live in whichever window holds the frame.
    auto *browserMenu = new QMenu(&tool);
    // This menu belongs to the tool window and not to frmMain, so the named menus must be looked
    // for in more than the main window.
    browserMenu->setObjectName(QStringLiteral("pumThumbs"));
    QAction *browserItem = browserMenu->addAction(QStringLiteral("Size"));

    FStore->TranslateAll();

    EXPECT_EQ(main.windowTitle(), QStringLiteral("Optionen"));
    EXPECT_EQ(onMain->text(), Schliessen);
    EXPECT_EQ(namedItem->text(), Schliessen);
    EXPECT_EQ(unnamedItem->text(), Close);
    EXPECT_EQ(tool.windowTitle(), Schliessen);
    EXPECT_EQ(onTool->text(), Schliessen);
    EXPECT_EQ(browserItem->text(), QStringLiteral("Größe"));
}

} // namespace

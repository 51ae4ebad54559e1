// Screenshots of the real windows under Xvfb, checked by their pixels: the title bar and
// the Body tab in the colours of the stored theme (a dark and a light one), and the
// preferences window.

#include "foundation/settings/TSettings.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/brxTColorProfile.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsTabSheet.h"
#include "foundation/widgets/brxTDivider.h"
#include "mainwindow/calibratewb/TfrmCalibrateWB.h"
#include "mainwindow/preferences/TfrmPreferences.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/PixelProbe.h"

#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QPushButton>
#include <QTabWidget>

namespace {

struct TThemeCase
{
    const char *FName;
    const char *FTheme;
};

void PrintTo(const TThemeCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.FName;
}

class ScreenshotFixture : public MainWindowFixture
{
protected:
    // The program started with the theme stored as the user's choice.
    void StartWithTheme(const QString &ATheme)
    {
        StartProgram();
        Main().Settings()->FTheme = ATheme;
        ASSERT_TRUE(CloseTwoPass());
        RestartProgram();
        Main().setWindowState(Qt::WindowNoState);
        Main().setGeometry(0, 0, 1000, 760);
        RunStartupTimer();
        // The controls as the state rules leave them once start-up has ended.
        States().Refresh();
    }

    static QColor Colour(delphi::TColor AColor) { return delphi::ColorToQColor(AColor); }
    const brxTSkinColors &Skin() const { return Main().SkinManager()->SkinColors(); }
    QColor WindowColour() const { return Skin().ToPalette().color(QPalette::Window); }
    QColor TextColour() const { return Skin().ToPalette().color(QPalette::WindowText); }
    QColor ButtonTextColour() const { return Skin().ToPalette().color(QPalette::ButtonText); }
    // The rectangle of a child in the coordinates of the window it is grabbed with.
    static QRect In(const QWidget *AWindow, const QWidget *AChild)
    {
        return QRect(AChild->mapTo(AWindow, QPoint(0, 0)), AChild->size());
    }
};

class ScreenshotTest : public ScreenshotFixture, public ::testing::WithParamInterface<TThemeCase>
{};

class ThemeContrastTest : public ScreenshotFixture
{};

TEST_P(ScreenshotTest, TheTitleBarAndTheBodyTabWearTheStoredTheme)
{
    StartWithTheme(QString::fromLatin1(GetParam().FTheme));
    TfrmMain &main = Main();
    ASSERT_EQ(main.SkinManager()->SkinName(), QString::fromLatin1(GetParam().FTheme));
    const QImage image = vtest::GrabWidget(&main);

    // The title bar: its free middle in the window colour, the menu captions and the
    // window buttons' glyphs drawn on it.
    const QRect title = In(&main, main.pnlTitleBar);
    EXPECT_TRUE(vtest::PixelIs(image, QPoint(title.center().x(), title.top() + 3), WindowColour(), 2));
    const QRect file = In(&main, main.mnuFile);
    EXPECT_GT(vtest::CountPixels(image, file, ButtonTextColour(), 60), 5) << "the caption \"File\"";
    EXPECT_GT(vtest::CountPixels(image, file, WindowColour(), 2), file.width() * file.height() / 2);
    const QRect close = In(&main, main.btnTitleClose);
    EXPECT_LT(vtest::CountPixels(image, close, WindowColour(), 2), close.width() * close.height())
        << "the close glyph";

    // The Body tab: the window colour behind its controls, its dividers' titles in the
    // label colour and their lines in the faded one.
    const QRect shootButton = In(&main, main.btnShootNoAF);
    EXPECT_TRUE(vtest::PixelIs(image, QPoint(shootButton.left() - 3, shootButton.center().y()), WindowColour(), 2))
        << "the page's margin";
    const brxTColorProfile *profile = main.SkinManager()->brxColorProfile();
    for (brxTDivider *divider : {main.ccBodyConnection, main.ccBodyExposure, main.ccBodyStorage, main.ccBodyProfile}) {
        // The tabs column scrolls: a divider below the window's edge is brought into view.
        QImage shot = image;
        if (!main.rect().contains(In(&main, divider))) {
            main.sScrollBox1->ensureWidgetVisible(divider);
            shot = vtest::GrabWidget(&main);
        }
        const QRect area = In(&main, divider);
        EXPECT_GT(vtest::CountPixels(shot, area, Colour(profile->FColTextEnabled), 60), 5)
            << divider->objectName().toStdString();
        EXPECT_GT(vtest::CountPixels(shot, area, Colour(profile->FColTextDisabled), 8), area.width() / 3)
            << divider->objectName().toStdString();
    }
    // The shoot button, off while no camera is connected, in the theme's disabled text.
    EXPECT_FALSE(main.btnShootNoAF->isEnabled());
    const QRect shoot = In(&main, main.btnShootNoAF);
    const QColor disabled = Skin().ToPalette().color(QPalette::Disabled, QPalette::ButtonText);
    EXPECT_GT(vtest::CountPixels(image, shoot, disabled, 40), 5);
}

TEST_P(ScreenshotTest, ThePreferencesWearTheStoredTheme)
{
    StartWithTheme(QString::fromLatin1(GetParam().FTheme));
    Main().ShowPreferences();
    TfrmPreferences &prefs = *FProgram->Preferences();
    const QImage image = vtest::GrabWidget(&prefs);
    EXPECT_TRUE(vtest::PixelIs(image, QPoint(image.width() - 3, image.height() - 3), WindowColour(), 2));
    const QRect close = In(&prefs, prefs.btnClose);
    EXPECT_GT(vtest::CountPixels(image, close, ButtonTextColour(), 60), 5) << "the caption \"Close\"";
    const QRect autoConnect = In(&prefs, prefs.cbAutoConnect);
    EXPECT_GT(vtest::CountPixels(image, autoConnect, TextColour(), 60), 20) << "the box's caption";
}

TEST_P(ScreenshotTest, TheCalibrationWindowShowsItsStepsAndStatus)
{
    StartWithTheme(QString::fromLatin1(GetParam().FTheme));
    Main().ShowCalibrateWB();
    TfrmCalibrateWB &window = *Main().CalibrateWB();
    window.FillPresets({QStringLiteral("Preset 1"), QStringLiteral("Preset 2")}, 1, QString());
    const QImage idle = vtest::GrabWidget(&window);
    EXPECT_TRUE(vtest::PixelIs(idle, QPoint(idle.width() - 3, idle.height() - 3), WindowColour(), 2));
    for (const QLabel *label : {window.lblStep1, window.lblStep2Desc, window.lblStep3})
        EXPECT_GT(vtest::CountPixels(idle, In(&window, label), TextColour(), 60), 10) << label->objectName().toStdString();
    for (const QWidget *button : {static_cast<const QWidget *>(window.btnStart), static_cast<const QWidget *>(window.btnClose),
                                  static_cast<const QWidget *>(window.cbPresets)})
        EXPECT_GT(vtest::CountPixels(idle, In(&window, button), ButtonTextColour(), 60), 5)
            << button->objectName().toStdString();
    const QRect status = In(&window, window.lblStatus);
    EXPECT_EQ(vtest::CountPixels(idle, status, TextColour(), 60), 0) << "no status before a run";

    window.lblStatus->setText(QStringLiteral("Success"));
    const QImage done = vtest::GrabWidget(&window);
    EXPECT_GT(vtest::CountPixels(done, status, TextColour(), 60), 10) << "the status \"Success\"";
}

INSTANTIATE_TEST_SUITE_P(Themes, ScreenshotTest,
                         ::testing::Values(TThemeCase{"dark default theme", "Fluent Night"},
                                           TThemeCase{"light theme", "Fluent Day"}));

TEST_F(ThemeContrastTest, TheTwoThemesLookDifferent)
{
    StartWithTheme(QStringLiteral("Fluent Night"));
    const QColor night = vtest::GrabWidget(Main().pnlTitleBar).pixelColor(200, 3);
    Main().Settings()->FTheme = QStringLiteral("Fluent Day");
    ASSERT_TRUE(CloseTwoPass());
    RestartProgram();
    const QColor day = vtest::GrabWidget(Main().pnlTitleBar).pixelColor(200, 3);
    EXPECT_GT(day.lightness(), night.lightness() + 100);
}

} // namespace

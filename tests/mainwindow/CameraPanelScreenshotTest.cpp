// The Body tab under Xvfb, checked by its pixels before and after the simulated
// 5D Mark IV is connected: the camera's lists and the shoot button go from the theme's
// disabled text to its enabled text, and the battery read-out appears in the title bar.

#include "camera/controller/brxTCamController.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsPanel.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/WaitFor.h"

#include <QPalette>

namespace {

class CameraPanelScreenshot : public MainWindowFixture
{
protected:
    QRect In(const QWidget *AChild) const { return QRect(AChild->mapTo(&Main(), QPoint(0, 0)), AChild->size()); }
    QColor Colour(QPalette::ColorGroup AGroup, QPalette::ColorRole ARole) const
    {
        return Main().SkinManager()->SkinColors().ToPalette().color(AGroup, ARole);
    }
    // Pixels of the control drawn in the text colour of the state.
    int TextPixels(const QImage &AImage, const QWidget *AControl, QPalette::ColorGroup AGroup,
                   QPalette::ColorRole ARole) const
    {
        return vtest::CountPixels(AImage, In(AControl), Colour(AGroup, ARole), 40);
    }
};

TEST_F(CameraPanelScreenshot, TheBodyTabBeforeAndAfterConnecting)
{
    StartProgram({.FSimIni = "[Camera]\nBody=5D Mark IV\nFrameRate=0\n"});
    TfrmMain &main = Main();
    main.setWindowState(Qt::WindowNoState);
    main.setGeometry(0, 0, 1000, 760);
    RunStartupTimer();
    main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
    Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
    States().Refresh();
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnConnect->isEnabled(); }));

    const QImage before = vtest::GrabWidget(&main);
    // Without a camera the lists show the stored choices, greyed like the shoot button.
    for (const QWidget *control : {static_cast<const QWidget *>(main.cbISO), static_cast<const QWidget *>(main.cbWBMode),
                                   static_cast<const QWidget *>(main.btnShootNoAF)}) {
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_GT(TextPixels(before, control, QPalette::Disabled, QPalette::ButtonText), 5)
            << control->objectName().toStdString();
    }
    EXPECT_FALSE(main.lblBatteryPerc->isVisible());

    main.btnConnect->click();
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }));
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnShootNoAF->isEnabled() && main.cbISO->isEnabled(); }));
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.lblBatteryPerc->text().endsWith(QLatin1Char('%')); }));
    const QImage after = vtest::GrabWidget(&main);
    for (const QWidget *control : {static_cast<const QWidget *>(main.cbISO), static_cast<const QWidget *>(main.cbWBMode),
                                   static_cast<const QWidget *>(main.btnShootNoAF)}) {
        EXPECT_GT(TextPixels(after, control, QPalette::Active, QPalette::ButtonText), 5)
            << control->objectName().toStdString();
        EXPECT_NE(before.copy(In(control)), after.copy(In(control))) << control->objectName().toStdString();
    }
    // The battery read-out in the title bar's text colour.
    ASSERT_TRUE(main.lblBatteryPerc->isVisible());
    EXPECT_GT(TextPixels(after, main.lblBatteryPerc, QPalette::Active, QPalette::WindowText), 3);
}

} // namespace

#include "catalogue/metadata/brxTExiv2.h"
#include "foundation/app/brxTAppContext.h"
#include "foundation/settings/TSettings.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/TfrmSkinBrowser.h"
#include "foundation/skin/brxTColorProfile.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

namespace {

// What the splash screen paints with before any theme is loaded at the next start.
void RecordThemeColours(TSettings &ASettings, const BRXTsSkinManager &AManager)
{
    if (!AManager.IsSkinned())
        return;
    const brxTSkinColors &colors = AManager.SkinColors();
    ASettings.FRecentThemeMainColor = colors.GlobalColor();
    ASettings.FRecentThemeTextColor = colors.GlobalFontColor();
    ASettings.FRecentThemeDisabledTextColor = brxTColorProfile::BlendColors(colors.GlobalColor(), colors.GlobalFontColor(), 0.4);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantorix"));
    // Before any thread touches image metadata: exiv2's XMP parser is not thread-safe
    // until it is initialised once.
    brxTExiv2::Initialize();

    // Only the folder decides the edition, never the file name.
    const QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath()) + QLatin1Char('/');
    const brxTAppContext context(brxTAppContext::ContextFromFolder(folder));

    TSettings settings;
    settings.FAppTitle = context.FFullName;
    settings.FAppShortName = context.FShortName;
    settings.FAppKey = QStringLiteral("\\Software\\") + context.FShortName;
    settings.Load();

    // Until the main window arrives, the start applies the stored theme itself and the
    // window below offers the theme chooser, storing what it returns. The manager is made
    // before the window, so it outlives every control that registers with it.
    BRXTsSkinManager skinManager;
    skinManager.LoadTheme(folder + QStringLiteral("Themes"), settings.FTheme,
                          QString::fromLatin1(BRXTsSkinManager::DefaultThemeName), settings.FThemeHue,
                          settings.FThemeSaturation, settings.FThemeBrightness);
    RecordThemeColours(settings, skinManager);

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(context.FFullName);
    auto *caption = new QLabel(context.FFullName, &window);
    caption->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(caption);
    window.resize(1024, 700);

    auto *chooser = new TfrmSkinBrowser(&window);
    skinManager.SetOnSkinChangingEvent([chooser](const QString &) { chooser->SkinChanging(); });
    skinManager.SetOnSkinChangedEvent([chooser, &settings, &skinManager](const QString &) {
        chooser->SkinChanged();
        RecordThemeColours(settings, skinManager);
    });
    QMenu *tools = window.menuBar()->addMenu(QStringLiteral("Tools"));
    QAction *themes = tools->addAction(QStringLiteral("Themes..."));
    themes->setObjectName(QStringLiteral("mnuToolsThemes"));
    QObject::connect(themes, &QAction::triggered, &window, [&settings, &skinManager] {
        if (!ExecuteSkinBrowser())
            return;
        settings.FTheme = skinManager.SkinName();
        settings.FThemeHue = skinManager.HueOffset();
        settings.FThemeSaturation = skinManager.Saturation();
        settings.FThemeBrightness = skinManager.Brightness();
        settings.Save();
    });

    window.show();
    const int result = QApplication::exec();
    settings.Save();
    return result;
}

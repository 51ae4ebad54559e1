#include "mainwindow/program/brxTProgram.h"

#include "catalogue/metadata/brxTExiv2.h"
#include "foundation/diagnostics/brxTStartupTrace.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTUnattendedDialogService.h"
#include "foundation/forms/brxCreateForm.h"
#include "foundation/skin/TfrmSkinBrowser.h"
#include "foundation/translation/TfrmTranslation.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "mainwindow/frmmain/TfrmMain.h"
#include "mainwindow/preferences/TfrmPreferences.h"
#include "mainwindow/program/brxTDatabaseWarmUp.h"
#include "mainwindow/program/brxTLastGuard.h"
#include "platform/qt/brxTSignalNotifier.h"
#include "platform/time/brxTLocalZone.h"
#include "platform/time/brxTLocalZoneWatch.h"

#include <QApplication>

namespace {
const QString ApplicationTitle = QStringLiteral("Vantorix");
}

brxTProgram::brxTProgram(brxTProgramOptions AOptions)
    : FOptions(std::move(AOptions)), FInstance(FOptions.FLockFolder)
{}

brxTProgram::~brxTProgram() = default;

bool brxTProgram::ShiftIsDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool brxTProgram::Start()
{
    brxTStartupTrace::Mark("program start");
    // Before any thread touches image metadata: exiv2's XMP parser is not thread-safe
    // until it is initialised once.
    brxTExiv2::Initialize();

    FShiftHeld = FOptions.FShiftHeld.value_or(ShiftIsDown());
    if (!FInstance.Acquire()) {
        if (!FInstance.Error().isEmpty()) {
            DlgShowMessage({ApplicationTitle, FInstance.Error()});
            return false;
        }
        // Shift lets a second copy run, for the developer.
        if (!FShiftHeld) {
            DlgShowMessage({ApplicationTitle, QStringLiteral("The application is already running.")});
            return false;
        }
    }
    QGuiApplication::setApplicationDisplayName(ApplicationTitle);
    // Every local time stamp of the program comes from one zone, taken now and again when
    // the system's zone changes.
    brxTLocalZone::System().Reload();
    FZoneWatch = std::make_unique<brxTLocalZoneWatch>(brxTLocalZone::System());

    brxTStartupTrace::Mark("single instance");
    // The database engine loads while the window is built; the translation database, in
    // the data folder's default place, is the first the window opens.
    const QString folder = FOptions.FProgramFolder.isEmpty()
                               ? QCoreApplication::applicationDirPath() + QLatin1Char('/')
                               : FOptions.FProgramFolder;
    const brxTDatabaseWarmUp warmUp(folder + QStringLiteral("Data/") +
                                    QLatin1String(brxTDBTranslation::DatabaseFileName));

    // Whatever escapes the start is reported; a window that stands goes on.
    const std::optional<QString> error = brxTLastGuard::Run("the start-up", [this] { CreateWindows(); });
    if (!FMain) {
        DlgShowMessage(
            {ApplicationTitle, QStringLiteral("The program could not start."), error.value_or(QString())});
        return false;
    }
    return true;
}

void brxTProgram::CreateWindows()
{
    brxTMainSetup setup;
    setup.FProgramFolder = FOptions.FProgramFolder;
    setup.FShiftHeldAtStart = FShiftHeld;
    setup.FDriverFactory = FOptions.FDriverFactory;
    setup.FClock = FOptions.FClock;
    FMain = brxCreateForm<TfrmMain>(std::move(setup));
    brxTStartupTrace::Mark("main window created");
    // The tool windows created with the main window, owned by it, in their order.
    new TfrmSkinBrowser(FMain.get());
    FMain->SetPreferences(brxCreateForm<TfrmPreferences>(*FMain, FMain.get()).release());
    CreateTranslationEditor(FMain.get(), *FMain->Settings());
    brxTStartupTrace::Mark("tool windows created");
    brxTStartupTrace::MarkFirstPaint(FMain.get());
    FMain->show();
    brxTStartupTrace::Mark("shown");
}

int brxTProgram::Run()
{
    FSignals = std::make_unique<brxTSignalNotifier>();
    QObject::connect(FSignals.get(), &brxTSignalNotifier::Received, [this](int) { CloseOnSignal(); });
    if (!Start())
        return 0;
    // The database engine, loaded with the main window, sets handlers of its own for these
    // signals that do not end the program: they are taken back.
    FSignals->TakeSignals();
    brxTStartupTrace::Mark("close on signals");
    const int code = QApplication::exec();
    FMain.reset();
    FSignals.reset();
    return code;
}

void brxTProgram::CloseOnSignal()
{
    if (!FMain || FAttendedDialogs)
        return; // already closing
    FAttendedDialogs = brxTDialogService::Install(std::make_unique<brxTUnattendedDialogService>());
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isModal() && window->isVisible())
            window->close();
    FMain->close();
}

TfrmMain *brxTProgram::MainForm() const
{
    return FMain.get();
}

TfrmPreferences *brxTProgram::Preferences() const
{
    return FMain ? FMain->Preferences() : nullptr;
}

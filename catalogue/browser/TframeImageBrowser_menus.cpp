// The image browser frame's two context menus: the strip's (images) and the folder tree's.
#include "catalogue/browser/TfrmThumbstripConfigure.h"
#include "catalogue/browser/TframeImageBrowser.h"
#include "catalogue/browser/brxTBrowserFolders.h"
#include "catalogue/browser/brxTImageBrowserHost.h"
#include "catalogue/views/brxTDBImage.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "catalogue/views/brxTShellFolderTree.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/help/brxTUrlOpener.h"
#include "foundation/reports/TfrmReportPreview.h"
#include "foundation/settings/TSettings.h"
#include "foundation/utils/brxUtils.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "platform/report/brxTReportDataSetSource.h"

#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>

namespace {

// One entry of a menu: a separator when FName is null; FSubMenu names the entry (a sub-menu)
// the item goes into.
struct TMenuEntry
{
    // Null marks a separator, so an empty {} in the tables below is enough to draw a line between
    // groups.
    const char *FName;
    const char *FCaption;
    // A pointer to the frame's member, not an action: the static tables are shared by whichever
    // frame is being built, and AddEntry resolves this against that frame.
    QAction *TframeImageBrowser::*FAction;
    // The handler that runs when the item is chosen; null leaves the item unconnected.
    void (TframeImageBrowser::*FClick)();
    bool FCheckable = false;
    // True puts the item in the Print sub-menu, which BuildMenus makes when it meets the first
    // such entry.
    bool FInSubMenu = false;
};

// Turns a table row into an action of AMenu, stores it in the frame's member and connects its
// handler. The menu owns the action, so the frame's pointer must not be deleted separately.
QAction *AddEntry(TframeImageBrowser &AFrame, QMenu *AMenu, const TMenuEntry &AEntry)
{
    // This has to come first: a separator row carries a null FAction, and writing through it below
    // would be undefined.
    if (!AEntry.FName)
        return AMenu->addSeparator();
    QAction *action = AMenu->addAction(QLatin1String(AEntry.FCaption));
    action->setObjectName(QLatin1String(AEntry.FName));
    action->setCheckable(AEntry.FCheckable);
    // The connection is to triggered, not toggled. Qt emits triggered when the user chooses the
    // item but not on setChecked, so the handlers and popups can set a check without running a
    // handler again.
    if (AEntry.FClick)
        QObject::connect(action, &QAction::triggered, &AFrame, AEntry.FClick);
    AFrame.*AEntry.FAction = action;
    return action;
}

} // namespace

// Needs the strip and the folder tree to exist already, because their context menu signals are
// connected here.
void TframeImageBrowser::BuildMenus()
{
    using F = TframeImageBrowser;
    // The order of the rows is the order in the menu. A row left short takes the defaults: not
    // checkable and not in the sub-menu.
    static const TMenuEntry thumbs[] = {
        {"mnuThumbsFlag", "Flag", &F::mnuThumbsFlag, &F::mnuThumbsFlagClick, true},
        {},
        {"mnuThumbsPrintList", "List", &F::mnuThumbsPrintList, &F::mnuThumbsPrintListClick, false, true},
        {"mnuThumbsPrintDetail", "Detail", &F::mnuThumbsPrintDetail, &F::mnuThumbsPrintDetailClick, false, true},
        {"mnuThumbsHighQuality", "Convert to High Quality", &F::mnuThumbsHighQuality, &F::mnuThumbsHighQualityClick},
        {},
        {"mnuThumbsDelete", "Delete Current Image", &F::mnuThumbsDelete, &F::mnuThumbsDeleteClick},
        {},
        {"mnuThumbsSync", "Sync", &F::mnuThumbsSync, &F::mnuThumbsSyncClick, true},
        {"mnuThumbsBrowse", "Browse", &F::mnuThumbsBrowse, &F::mnuThumbsBrowseClick},
        {"mnuThumbsRefresh", "Refresh", &F::mnuThumbsRefresh, &F::mnuThumbsRefreshClick},
        {"mnuExport", "Run Batch File", &F::mnuExport, &F::mnuExportClick},
        {},
        {"mnuThumbsConfigure", "Configure", &F::mnuThumbsConfigure, &F::mnuThumbsConfigureClick},
    };
    pumThumbs = new QMenu(this);
    pumThumbs->setObjectName(QStringLiteral("pumThumbs"));
    for (const TMenuEntry &entry : thumbs) {
        if (entry.FInSubMenu) {
            // The header starts this pointer at null. "List" therefore creates the sub-menu at its
            // own place in the menu, and "Detail" finds it and is added to it.
            if (!mnuThumbsPrint) {
                mnuThumbsPrint = pumThumbs->addMenu(QStringLiteral("Print"));
                mnuThumbsPrint->setObjectName(QStringLiteral("mnuThumbsPrint"));
            }
            AddEntry(*this, mnuThumbsPrint, entry);
        } else {
            AddEntry(*this, pumThumbs, entry);
        }
    }
    // Sets the starting check without running mnuThumbsSyncClick, so SetAutoSync is not called
    // from here.
    mnuThumbsSync->setChecked(true);
    connect(pumThumbs, &QMenu::aboutToShow, this, &TframeImageBrowser::pumThumbsPopup);
    // Qt emits this signal while the widget's context menu policy is CustomContextMenu. The
    // position is in the strip's coordinates and popup() wants screen coordinates, hence the
    // mapping.
    connect(brxTDBThumbStrip2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &APos) { pumThumbs->popup(brxTDBThumbStrip2->mapToGlobal(APos)); });

    static const TMenuEntry folders[] = {
        {"mnuFoldersRefresh", "Refresh", &F::mnuFoldersRefresh, &F::mnuFoldersRefreshClick},
        {},
        {"mnuFoldersExplore", "Explore", &F::mnuFoldersExplore, &F::mnuFoldersExploreClick},
        {},
        {"mnuFoldersAdd", "Add Folder", &F::mnuFoldersAdd, &F::mnuFoldersAddClick},
        {"mnuFoldersDelete", "Delete Folder", &F::mnuFoldersDelete, &F::mnuFoldersDeleteClick},
        {},
        {"mnuFoldersExportZS", "Export to Zerene Stacker", &F::mnuFoldersExportZS, &F::mnuFoldersExportZSClick},
    };
    pumFolders = new QMenu(this);
    pumFolders->setObjectName(QStringLiteral("pumFolders"));
    for (const TMenuEntry &entry : folders)
        AddEntry(*this, pumFolders, entry);
    // aboutToShow fires before the menu appears, so the enabled states are worked out afresh at
    // each opening.
    connect(pumFolders, &QMenu::aboutToShow, this, &TframeImageBrowser::pumFoldersPopup);
    connect(ShellFolderTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &APos) { pumFolders->popup(ShellFolderTree->mapToGlobal(APos)); });
}

void TframeImageBrowser::pumThumbsPopup()
{
    const bool rows = HasRows();
    // The row test stands first so that QUALITY is not read when there is no current row. A row
    // with QUALITY 0 can be converted; another value greys the item.
    mnuThumbsHighQuality->setEnabled(rows && DataSet()->Value(QStringLiteral("QUALITY")).toInt() == 0);
    // These act on the current row. Sync, Browse, Refresh and Configure are left out because they
    // work without one.
    for (QAction *item : {mnuThumbsPrintList, mnuThumbsPrintDetail, mnuThumbsFlag, mnuThumbsDelete, mnuExport})
        item->setEnabled(rows);
    mnuThumbsPrint->setEnabled(rows);
    // With no rows the check keeps its last state, which does no harm as the item is disabled
    // then.
    if (rows)
        mnuThumbsFlag->setChecked(DataSet()->Value(QStringLiteral("FLAG")).toInt() == 1);
}

void TframeImageBrowser::mnuThumbsFlagClick()
{
    // The check has already turned when the item was chosen. A call from elsewhere (the
    // "Toggle Flag" action) turns the flag of the image shown, which need not be the one
    // the menu last opened on and took its check from.
    if (sender() != mnuThumbsFlag) {
        // The check is first brought in line with the stored flag and then turned. With FLAG at 1
        // the check goes on, is turned off, and 0 is written below, whatever the menu showed
        // before.
        if (HasRows())
            mnuThumbsFlag->setChecked(DataSet()->Value(QStringLiteral("FLAG")).toInt() == 1);
        mnuThumbsFlag->setChecked(!mnuThumbsFlag->isChecked());
    }
    brxTDataSet *dataSet = DataSet();
    // Tested again for both ways in, since a call by name does not pass through the menu's
    // disabled state. Nothing is written if the data set refuses to go into edit.
    if (!HasRows() || !dataSet->Edit())
        return;
    dataSet->SetFieldValue(QStringLiteral("FLAG"), mnuThumbsFlag->isChecked() ? 1 : 0);
    // A failed post is cancelled so that the edit begun above is not left open on the row.
    if (!dataSet->Post())
        dataSet->Cancel();
}

// Both print items come here and differ in the template alone. The guards undo the set-up in
// reverse order on every way out: the report lets go of the rows, the row source is destroyed,
// then the current row and the controls come back.
void TframeImageBrowser::Print(const QString &ATemplateFile)
{
    brxTDataSet *dataSet = DataSet();
    if (!HasRows())
        return;
    // Kept by ID because the report moves through the data set and would leave it on another row.
    const QVariant id = dataSet->Value(QStringLiteral("ID"));
    dataSet->DisableControls();
    // The row and the controls come back whatever the report does.
    const auto restore = qScopeGuard([dataSet, id] {
        dataSet->Locate(QStringLiteral("ID"), id);
        dataSet->EnableControls();
    });
    // Must stay declared before the unbind guard. The report holds a pointer to this local, and
    // the guard clears it before the local goes.
    brxTReportDataSetSource rows(*dataSet);
    frxReport->SetRowSource(QLatin1String(ReportDataSetName), &rows);
    const auto unbind = qScopeGuard([this] { frxReport->SetRowSource(QLatin1String(ReportDataSetName), nullptr); });
    TSettings &settings = FHost.Settings();
    // The path is joined without a separator, so FRootPath has to end with one.
    ShowReportPreview(FHost.MainForm(), settings, *frxReport, settings.FRootPath + ATemplateFile);
}

void TframeImageBrowser::mnuThumbsPrintListClick()
{
    Print(QLatin1String(ListReportFile));
}

void TframeImageBrowser::mnuThumbsPrintDetailClick()
{
    Print(QLatin1String(DetailReportFile));
}

void TframeImageBrowser::mnuThumbsHighQualityClick()
{
    // The host can run this by name, so the disabled menu item is not enough to keep it from an
    // empty list.
    if (!HasRows())
        return;
    brxTDBThumbStrip2->ClearSingleHistCache();
    brxThumbnailController->GoHighQuality();
}

void TframeImageBrowser::DeleteCurrent()
{
    if (!HasRows())
        return;
    // The question shows the current row's full path, and the row is deleted after a yes; any
    // other answer changes nothing.
    if (DlgConfirm({TranslateText(QStringLiteral("Delete Image")),
                    TranslateText(QStringLiteral("Are you sure you want to delete this image?")),
                    TranslateText(QStringLiteral("It will be moved to the recycle bin.")), CurrentFullPath()}))
        DataSet()->Delete();
}

// Deletes nothing itself: the answer goes back to the strip through AAllow. The question is the
// same as in DeleteCurrent, so a change of wording belongs in both.
void TframeImageBrowser::ThumbStripDelete(brxTDBThumbStrip *ASender, bool &AAllow)
{
    Q_UNUSED(ASender)
    AAllow = DlgConfirm({TranslateText(QStringLiteral("Delete Image")),
                         TranslateText(QStringLiteral("Are you sure you want to delete this image?")),
                         TranslateText(QStringLiteral("It will be moved to the recycle bin.")), CurrentFullPath()});
}

void TframeImageBrowser::mnuThumbsDeleteClick()
{
    DeleteCurrent();
}

void TframeImageBrowser::mnuThumbsSyncClick()
{
    // Chosen from the menu, the item has already turned its check. Called from elsewhere it is
    // turned here: with Sync on, such a call ends in SetAutoSync(false).
    if (sender() != mnuThumbsSync)
        mnuThumbsSync->setChecked(!mnuThumbsSync->isChecked());
    brxThumbnailController->SetAutoSync(mnuThumbsSync->isChecked());
}

void TframeImageBrowser::mnuThumbsRefreshClick()
{
    // The filter is applied before the move to the first row, so a refresh does not keep the
    // user's place in the strip.
    brxThumbnailController->ApplyFilter();
    if (brxTDataSet *dataSet = DataSet())
        dataSet->First();
    brxDBImage->ReDraw();
}

void TframeImageBrowser::mnuExportClick()
{
    if (HasRows())
        FHost.FileExport(CurrentFullPath());
}

void TframeImageBrowser::mnuThumbsConfigureClick()
{
    TSettings &settings = FHost.Settings();
    {
        // The inner block destroys the window before the controller is given the new filter and
        // path. Both texts have to be read back inside it.
        std::unique_ptr<TfrmThumbstripConfigure> window = CreateThumbstripConfigure(FHost.MainForm(), brxTDBThumbStrip2);
        window->SetCompiledText(settings.FImageBrowserThumbStripTemplate);
        window->FController = brxThumbnailController;
        window->SetExtFilter(settings.FImageBrowserThumbStripExtFilter);
        window->ShowModal();
        settings.FImageBrowserThumbStripTemplate = window->GetCompiledText();
        settings.FImageBrowserThumbStripExtFilter = window->GetExtFilter();
    }
    // The file types go in before the path, so that what SetPath loads is already narrowed by
    // them.
    brxThumbnailController->SetFilterExt(settings.FImageBrowserThumbStripExtFilter);
    brxThumbnailController->SetPath(settings.FImageBrowserRecentPath);
    if (brxTDataSet *dataSet = DataSet())
        dataSet->First();
    brxDBImage->ReDraw();
}

QString TframeImageBrowser::TreeFolder() const
{
    // Folders keep their letter case: only the blanks around the path go.
    return ShellFolderTree->Path().trimmed();
}

void TframeImageBrowser::pumFoldersPopup()
{
    // The menu greys Delete for a root folder; mnuFoldersDeleteClick tests it again before acting.
    mnuFoldersDelete->setEnabled(!brxTBrowserFolders::IsRoot(TreeFolder()));
}

void TframeImageBrowser::mnuThumbsBrowseClick()
{
    TSettings &settings = FHost.Settings();
    const std::optional<QString> folder = FHost.SelectThumbstripFolder(settings.FImageBrowserRecentPath);
    // No folder chosen: the stored recent path and the tree stay as they are.
    if (!folder)
        return;
    settings.FImageBrowserRecentPath = *folder;
    // Just the tree is moved here. The controller follows when the tree reports its folder to
    // ShellFolderTreeFolderSelected.
    ShellFolderTree->SetPath(*folder);
}

void TframeImageBrowser::mnuFoldersRefreshClick()
{
    // The folder's sub-folders as the disk holds them now.
    ShellFolderTree->RefreshCurrent();
}

void TframeImageBrowser::mnuFoldersExploreClick()
{
    brxUrlOpener().Open(brxTBrowserFolders::ExploreUrl(TreeFolder()));
}

void TframeImageBrowser::mnuFoldersAddClick()
{
    QString name;
    // Cancelling the input leaves before anything is created. MaxNameLength bounds what can be
    // typed.
    if (!DlgInputString({TranslateText(QStringLiteral("Create Folder")), TranslateText(QStringLiteral("Enter folder name"))},
                        DlgCallerRect(this), brxTBrowserFolders::MaxNameLength, name, true))
        return;
    const brxTBrowserFolders::TCreateResult result = brxTBrowserFolders::Create(TreeFolder(), name);
    if (!result.FCreated) {
        // The tree stays where it was.
        DlgShowMessage(result.FError);
        return;
    }
    // The new folder lies in the tree's current folder, and the tree moves into it.
    ShellFolderTree->SetPath(result.FFolder);
}

void TframeImageBrowser::mnuFoldersDeleteClick()
{
    const QString folder = RemoveTrailingBackslash(TreeFolder());
    if (brxTBrowserFolders::IsRoot(folder))
        return;
    if (!DlgConfirm({TranslateText(QStringLiteral("Delete Folder")),
                     TranslateText(QStringLiteral("Are you sure you would to move this folder and contents to the recycle bin?")),
                     folder}))
        return;
    brxTThumbnailController &controller = *brxThumbnailController;
    // The watch ends before the move, so that the move is not reported as changes and no watch is
    // left on a folder that has gone. A failed move has to start it again.
    controller.DirWatchCancel();
    if (!brxTBrowserFolders::MoveToTrash(nullptr, folder)) {
        // The folder and its node stay; the controller watches its folder again.
        controller.SetPath(controller.Path());
        DlgShowMessage({TranslateText(QStringLiteral("Delete Folder")),
                        TranslateText(QStringLiteral("Unable to move the folder to the recycle bin.")), folder});
        return;
    }
    // Comes after the move has succeeded, so the tree does not lose the node of a folder still on
    // the disk.
    ShellFolderTree->DeleteCurrent();
}

void TframeImageBrowser::mnuFoldersExportZSClick()
{
    const QString program = FHost.Settings().FFocusStackZSPath;
    // The order matters: the host's FocusStackSubfolders is called once the program's path is set
    // and names an existing file, and its refusal stops the start. Each of these cases ends
    // without a message from here.
    if (program.isEmpty() || !QFileInfo(program).isFile() || !FHost.FocusStackSubfolders())
        return;
    brxTBrowserFolders::StartStackingProgram(program, TreeFolder());
}

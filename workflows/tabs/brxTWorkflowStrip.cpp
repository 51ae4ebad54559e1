/*
 * Builds the widgets and popup menu of one thumbnail strip and handles what the user does with
 * them. The controller owns the query; the data source passes its current row to the strip, the
 * status bar and the image view, and DataChange passes it on to the image browser. The constructor
 * makes the views without data, and SetUp later connects the controller, the query and the
 * settings. What differs between tabs comes from FKind, partly as pointers to members of
 * TSettings, so settings.*FKind.FRecentPath is this tab's own folder setting. The popup handlers
 * work on the query's current row or on those settings.
 */
#include "workflows/tabs/brxTWorkflowStrip.h"

#include "catalogue/browser/TfrmImageFullScreen.h"
#include "catalogue/browser/TfrmThumbstripConfigure.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h" // the repository holds one by QPointer
#include "catalogue/views/brxTDBImage.h"
#include "catalogue/views/brxTDBStatusBar.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "catalogue/views/brxTExternalEditor.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/forms/brxTMainForm.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsTrackBar.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "workflows/tabs/brxTWorkflowStripHost.h"
#include "workflows/tabs/brxTWorkflowStripKind.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

// AKind and AHost are kept as references and must outlive this object. BuildViews has to run
// before BuildPopup, because the menu is a child of the strip and opens from it.
brxTWorkflowStrip::brxTWorkflowStrip(const brxTWorkflowStripKind &AKind, brxTWorkflowStripHost &AHost,
                                     QWidget *AStripParent, QWidget *AImageParent)
    : QObject(AStripParent), FKind(AKind), FHost(AHost), FController(new brxTThumbnailController(this)),
      FDataSource(new brxTDataSource(this))
{
    setObjectName(AKind.Name("WorkflowStrip"));
    FController->setObjectName(AKind.Name("brxThumbnailController"));
    // Matches the tick that BuildPopup gives the Sync item.
    FController->SetAutoSync(true);
    FController->SetRefreshBundleDelay(RefreshBundleDelayMs);
    FController->SetFilterRecursive(false);
    FController->SetFilterByDate(false);
    FDataSource->setObjectName(AKind.Name("ds"));
    BuildViews(AStripParent, AImageParent);
    BuildPopup();
    connect(FDataSource, &brxTDataSource::OnDataChange, this, &brxTWorkflowStrip::DataChange);
    connect(FStrip, &brxTDBThumbStrip::OnDelete, this, &brxTWorkflowStrip::StripDelete);
}

brxTWorkflowStrip::~brxTWorkflowStrip() = default;

void brxTWorkflowStrip::BuildViews(QWidget *AStripParent, QWidget *AImageParent)
{
    FStripPanel = new QWidget(AStripParent);
    FStripPanel->setObjectName(FKind.Name("pnlThumbstrip"));
    auto *layout = new QVBoxLayout(FStripPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FStrip = new brxTDBThumbStrip(FStripPanel);
    FStrip->setObjectName(FKind.Name("brxTDBThumbStrip"));
    FStrip->SetDataField(QStringLiteral("THUMB"));
    FStrip->SetDataSource(FDataSource);
    FStrip->setMinimumHeight(120);
    // Only the strip has a stretch factor, so it takes the spare height while the scrubber and the
    // status bar keep theirs.
    layout->addWidget(FStrip, 1);

    FScrubber = new TsTrackBar(FStripPanel);
    FScrubber->setObjectName(FKind.Name("tbScrubber"));
    FScrubber->setOrientation(Qt::Horizontal);
    FScrubber->setRange(ScrubberMin, ScrubberMax);
    FScrubber->setValue(ScrubberMin);
    FStrip->SetScrubber(FScrubber);
    layout->addWidget(FScrubber);

    FStatusBar = new brxTDBStatusBar(FStripPanel);
    FStatusBar->setObjectName(QLatin1String(FKind.FStatusBar));
    FStatusBar->SetDataField(QStringLiteral("ID"));
    FStatusBar->SetShowFullPath(true);
    FStatusBar->SetDataSource(FDataSource);
    layout->addWidget(FStatusBar);
    if (FKind.FHasImageView)
        FController->SetDBStatusBar(FStatusBar);

    // FImageView stays null from here on when the tab has no image view or no parent was given for
    // it, which is why later code tests the pointer before using it.
    if (!FKind.FHasImageView || !AImageParent)
        return;
    FImageView = new brxTDBImage(AImageParent);
    FImageView->setObjectName(FKind.Name("brxDBImage"));
    FImageView->SetDataField(QStringLiteral("PREVIEW"));
    FImageView->SetDelay(ImageViewDelayMs);
    FImageView->SetAllowToolbar(false);
    FImageView->SetDataSource(FDataSource);
    // Without a layout the view is still a child of AImageParent, but nothing places or sizes it
    // here.
    if (AImageParent->layout())
        AImageParent->layout()->addWidget(FImageView);
    connect(FImageView, &brxTDBImage::OnShowViewer, this, [this] {
        ShowImageFullScreen(FHost.StripMainForm(), FHost.StripSettings(), FHost.StripMainForm()->SkinManager(),
                            FImageView->DataSource());
    });
    connect(FImageView, &brxTDBImage::OnShowInBrowser, this,
            [this](QObject *, const QString &APath, const QString &AFileName) {
                FHost.ShowInImageBrowser(APath, AFileName, true);
            });
}

// The object name is the key by which Item finds the action again, so it must be the same text in
// both places. Handlers hang on triggered, which a click emits but setChecked does not; code can
// therefore set a tick without running the handler.
QAction *brxTWorkflowStrip::AddItem(const QString &AName, const char *ACaption,
                                    void (brxTWorkflowStrip::*AHandler)(), bool ACheckable)
{
    QAction *item = FPopup->addAction(TranslateText(QLatin1String(ACaption)));
    item->setObjectName(AName);
    item->setCheckable(ACheckable);
    connect(item, &QAction::triggered, this, AHandler);
    return item;
}

void brxTWorkflowStrip::BuildPopup()
{
    FPopup = new QMenu(FStrip);
    FPopup->setObjectName(QLatin1String(FKind.FPopup));
    if (FKind.FHasPreviewItems) {
        AddItem(FKind.MenuName("PreviewViewer"), "Toggle Fullscreen", &brxTWorkflowStrip::ShowViewerClick);
        AddItem(FKind.MenuName("PreviewEdit"), "Edit in External Editor", &brxTWorkflowStrip::PreviewEditClick);
        AddItem(FKind.MenuName("PreviewBrowser"), "Show in Browser", &brxTWorkflowStrip::ShowInBrowserClick);
        FPopup->addSeparator();
    }
    // The items up to here and the Sync item below depend on the kind, so Item returns null for
    // them on a tab that lacks them.
    AddItem(FKind.MenuName("ThumbsFlag"), "Flag", &brxTWorkflowStrip::FlagClick, true);
    if (FKind.FHasSyncItem)
        AddItem(FKind.MenuName("AutoSync"), "Sync", &brxTWorkflowStrip::SyncClick, true)->setChecked(true);
    AddItem(FKind.MenuName("BrowserSync"), FKind.FBrowserSyncCaption, &brxTWorkflowStrip::BrowserSyncClick, true);
    FPopup->addSeparator();
    AddItem(FKind.MenuName("ThumbsHighQuality"), "Convert to High Quality", &brxTWorkflowStrip::HighQualityClick);
    AddItem(FKind.MenuName("ThumbsDelete"), "Delete Current Image", &brxTWorkflowStrip::DeleteClick);
    FPopup->addSeparator();
    AddItem(QLatin1String(FKind.FBrowseItem), "Browse", &brxTWorkflowStrip::BrowseClick);
    AddItem(FKind.MenuName("Refresh"), "Refresh", &brxTWorkflowStrip::RefreshClick);
    FPopup->addSeparator();
    AddItem(FKind.MenuName("ThumbsConfigure"), "Configure", &brxTWorkflowStrip::ConfigureClick);
    connect(FPopup, &QMenu::aboutToShow, this, &brxTWorkflowStrip::PopupPrepare);
    // Qt emits customContextMenuRequested only under this policy.
    FStrip->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FStrip, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &APos) { FPopup->popup(FStrip->mapToGlobal(APos)); });
}

QAction *brxTWorkflowStrip::Item(const QString &AName) const
{
    // Actions added by text become direct children of the menu, so a search of that one level is
    // enough.
    return FPopup->findChild<QAction *>(AName, Qt::FindDirectChildrenOnly);
}

brxTDataSet *brxTWorkflowStrip::DataSet() const
{
    return FController->SQLQuery();
}

// The guard for code that reads or changes the current row: it is false while there is no query,
// while the query is closed and while it is empty.
bool brxTWorkflowStrip::HasRows() const
{
    const brxTDataSet *dataSet = DataSet();
    return dataSet && dataSet->Active() && !dataSet->IsEmpty();
}

// Callers join this and CurrentFileName with nothing between them, so SRC_PATH has to bring its
// own closing separator.
QString brxTWorkflowStrip::CurrentPath() const
{
    return HasRows() ? DataSet()->Value(QStringLiteral("SRC_PATH")).toString() : QString();
}

QString brxTWorkflowStrip::CurrentFileName() const
{
    return HasRows() ? DataSet()->Value(QStringLiteral("SRC_FILE_NAME")).toString() : QString();
}

bool brxTWorkflowStrip::SetUp()
{
    if (FSetUp)
        return false;
    // Set before the work starts, so a call that comes in during the set-up returns false instead
    // of starting it again.
    FSetUp = true;
    TSettings &settings = FHost.StripSettings();
    brxTMainForm *main = FHost.StripMainForm();
    if (FImageView && FKind.FHasImageView)
        FImageView->SetSkinManager(main->SkinManager());
    FController->FSQLConnection = FHost.StripConnection();
    FController->SetRepository(FHost.StripRepository());
    FController->SetFilterExt(settings.*FKind.FExtFilter);
    FController->SetActive(true);
    // The views get the query only now, after the controller has its connection, repository and
    // extension filter and has been made active.
    FDataSource->SetDataSet(FController->SQLQuery());
    FController->SetPath(settings.*FKind.FRecentPath);
    // Empty parts are dropped, so "A,,B" gives the two entries A and B.
    FStrip->SetTemplate(
        (settings.*FKind.FTemplate).split(QLatin1Char(','), Qt::SkipEmptyParts));
    Item(FKind.MenuName("BrowserSync"))->setChecked(settings.*FKind.FBrowserSync);
    FStrip->SetEOFSnappable(false);
    // The strip draws its cells in the program's colours.
    FStrip->SetSkinManager(main->SkinManager());
    return true;
}

void brxTWorkflowStrip::ApplyImageEditorSettings()
{
    if (!FImageView)
        return;
    FImageView->ApplyEditorSettings(FHost.StripSettings());
    // Repeated after the settings, so the toolbar ends up off whatever they brought.
    FImageView->SetAllowToolbar(false);
}

// ---- popup ----------------------------------------------------------------------------------

void brxTWorkflowStrip::FlagClick()
{
    // A menu choice has turned the tick already; a call from elsewhere turns it here.
    QAction *item = Item(FKind.MenuName("ThumbsFlag"));
    // sender() is the menu action only when its signal led here; after a direct call it is
    // something else or null.
    if (sender() != item)
        item->setChecked(!item->isChecked());
    brxTDataSet *dataSet = DataSet();
    // HasRows also rules out a null query, so it must be tested before Edit is called.
    if (!HasRows() || !dataSet->Edit())
        return;
    dataSet->SetFieldValue(QStringLiteral("FLAG"), item->isChecked() ? 1 : 0);
    // A refused Post would leave the row in edit mode; Cancel drops the change.
    if (!dataSet->Post())
        dataSet->Cancel();
}

void brxTWorkflowStrip::SyncClick()
{
    QAction *item = Item(FKind.MenuName("AutoSync"));
    // Null on a tab built without the Sync item, where the call does nothing.
    if (!item)
        return;
    if (sender() != item)
        item->setChecked(!item->isChecked());
    FController->SetAutoSync(item->isChecked());
    // A null member pointer means the tab has no setting for this, and the choice then lives only
    // in the controller and the tick.
    if (FKind.FAutoSync)
        FHost.StripSettings().*FKind.FAutoSync = item->isChecked();
}

void brxTWorkflowStrip::BrowserSyncClick()
{
    QAction *item = Item(FKind.MenuName("BrowserSync"));
    if (sender() != item)
        item->setChecked(!item->isChecked());
    // DataChange reads this setting at each change, so the choice takes effect with the next one
    // and the browser does not move now.
    FHost.StripSettings().*FKind.FBrowserSync = item->isChecked();
}

void brxTWorkflowStrip::HighQualityClick()
{
    if (!HasRows())
        return;
    // The strip's cache is cleared before the controller starts converting.
    FStrip->ClearSingleHistCache();
    FController->GoHighQuality();
}

bool brxTWorkflowStrip::ConfirmDelete() const
{
    return DlgConfirm({TranslateText(QStringLiteral("Delete Image")),
                       TranslateText(QStringLiteral("Are you sure you want to delete this image?")),
                       TranslateText(QStringLiteral("It will be moved to the recycle bin.")),
                       CurrentPath() + CurrentFileName()},
                      DlgCallerRect(FHost.StripMainForm()));
}

void brxTWorkflowStrip::DeleteClick()
{
    // HasRows comes first, so the question is not asked when there is nothing to delete.
    if (HasRows() && ConfirmDelete())
        DataSet()->Delete();
}

void brxTWorkflowStrip::StripDelete(brxTDBThumbStrip *, bool &AAllow)
{
    // Only gives the answer through AAllow and removes nothing itself, unlike DeleteClick, which
    // deletes the row.
    AAllow = HasRows() && ConfirmDelete();
}

void brxTWorkflowStrip::BrowseClick()
{
    TSettings &settings = FHost.StripSettings();
    const std::optional<QString> folder = FHost.SelectStripFolder(settings.*FKind.FRecentPath);
    // No value means that no folder was chosen; the setting and the controller keep the old one.
    if (!folder)
        return;
    settings.*FKind.FRecentPath = *folder;
    FController->SetPath(*folder);
}

// The shared end of RefreshClick and ConfigureClick. Either part is skipped when its object is
// missing, so it also works without a query or an image view.
void brxTWorkflowStrip::FirstRowAndRedraw()
{
    if (brxTDataSet *dataSet = DataSet())
        dataSet->First();
    if (FImageView)
        FImageView->ReDraw();
}

void brxTWorkflowStrip::RefreshClick()
{
    FController->ApplyFilter();
    FirstRowAndRedraw();
}

void brxTWorkflowStrip::ConfigureClick()
{
    TSettings &settings = FHost.StripSettings();
    {
        // The inner block ends the window's life before the controller is given the new filter.
        // The template and the filter must therefore be read back into the settings inside it.
        std::unique_ptr<TfrmThumbstripConfigure> window = CreateThumbstripConfigure(FHost.StripMainForm(), FStrip);
        window->SetCompiledText(settings.*FKind.FTemplate);
        window->FController = FController;
        window->SetExtFilter(settings.*FKind.FExtFilter);
        window->ShowModal();
        settings.*FKind.FTemplate = window->GetCompiledText();
        settings.*FKind.FExtFilter = window->GetExtFilter();
    }
    FController->SetFilterExt(settings.*FKind.FExtFilter);
    // The folder is the same as before; it is set again after the new filter.
    FController->SetPath(settings.*FKind.FRecentPath);
    FirstRowAndRedraw();
}

// Runs each time the menu is about to open and brings the ticks and enabled states in line with
// the current row and the settings, which may have changed since it was last shown.
void brxTWorkflowStrip::PopupPrepare()
{
    const bool rows = HasRows();
    const TSettings &settings = FHost.StripSettings();
    // Offered only while QUALITY is 0; a NULL there counts as 0 too, because toInt gives 0 for it.
    Item(FKind.MenuName("ThumbsHighQuality"))
        ->setEnabled(rows && DataSet()->Value(QStringLiteral("QUALITY")).toInt() == 0);
    QAction *flag = Item(FKind.MenuName("ThumbsFlag"));
    flag->setEnabled(rows);
    // Without a row there is no FLAG to read, so the disabled item keeps its last tick.
    if (rows)
        flag->setChecked(DataSet()->Value(QStringLiteral("FLAG")).toInt() == 1);
    Item(FKind.MenuName("ThumbsDelete"))->setEnabled(rows);
    Item(FKind.MenuName("BrowserSync"))->setChecked(settings.*FKind.FBrowserSync);
    if (FKind.FAutoSync)
        Item(FKind.MenuName("AutoSync"))->setChecked(settings.*FKind.FAutoSync);
    // These items exist only on such tabs; elsewhere Item would return null and the call would go
    // through a null pointer.
    if (FKind.FHasPreviewItems)
        for (const char *name : {"PreviewViewer", "PreviewEdit", "PreviewBrowser"})
            Item(FKind.MenuName(name))->setEnabled(rows);
}

// ---- the dataset ----------------------------------------------------------------------------

void brxTWorkflowStrip::DataChange()
{
    // The browser follows quietly: a row without the fields or no browser is no error.
    try {
        if (!(FHost.StripSettings().*FKind.FBrowserSync) || !HasRows())
            return;
        // Passes false as the last argument, where the handlers for an explicit request to show
        // the image pass true.
        FHost.ShowInImageBrowser(CurrentPath(), CurrentFileName(), false);
    } catch (...) {
    }
}

void brxTWorkflowStrip::ShowViewerClick()
{
    // Takes the strip's own data source instead of the image view's, so it does not need an image
    // view to exist.
    ShowImageFullScreen(FHost.StripMainForm(), FHost.StripSettings(), FHost.StripMainForm()->SkinManager(),
                        FDataSource);
}

void brxTWorkflowStrip::ShowInBrowserClick()
{
    if (HasRows())
        FHost.ShowInImageBrowser(CurrentPath(), CurrentFileName(), true);
}

void brxTWorkflowStrip::PreviewEditClick()
{
    if (HasRows())
        brxTExternalEditor::OpenAssociated(CurrentPath() + CurrentFileName());
}

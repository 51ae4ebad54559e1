/*
 * Builds the image browser frame for its host and stores the state that the next build reads back.
 * Create runs in dependency order: skin managers and strip template, then the controller's
 * connection and repository, its activation, the data source on its query, the folder tree, and
 * last the saved settings and the recent folder. Keep is the counterpart and needs the old frame
 * still alive; the two share the profile value under SyncProfileKey.
 */
#include "catalogue/browser/brxTImageBrowserPlacement.h"

#include "catalogue/browser/TframeImageBrowser.h"
#include "catalogue/browser/brxTImageBrowserHost.h"
#include "catalogue/views/brxTDBImage.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "catalogue/views/brxTShellFolderTree.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsDateEdit.h"
#include "platform/dataset/brxTDataSource.h"

#include <QAction>
#include <QDateTime>
#include <QLayout>

std::unique_ptr<TframeImageBrowser> brxTImageBrowserPlacement::Create(brxTImageBrowserHost &AHost, QWidget *AParent,
                                                                      const TParts &AParts)
{
    TSettings &settings = AHost.Settings();
    // With a parent, the frame is also a Qt child of AParent, so the returned pointer must be
    // destroyed or released before AParent is; otherwise the frame would be deleted twice.
    auto frame = std::make_unique<TframeImageBrowser>(AHost, AParent);
    // The frame takes what its host gives it, however small: the host's size is the user's
    // (the window sizes, Shrink, the tabs column alone), never raised to fit the frame.
    frame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    if (AParent && AParent->layout())
        AParent->layout()->addWidget(frame.get());
    frame->brxDBImage->SetSkinManager(AHost.SkinManager());
    frame->brxTDBThumbStrip2->SetSkinManager(AHost.SkinManager());
    frame->brxDBImage->SetDelay(settings.FImageBrowserHighQualityDelay);
    frame->brxTDBThumbStrip2->SetTemplate(SplitCommaList(settings.FImageBrowserThumbStripTemplate));

    brxTThumbnailController &controller = *frame->brxThumbnailController;
    controller.FSQLConnection = AParts.FConnection;
    controller.SetRepository(AParts.FRepository);
    controller.SetActive(true);
    frame->dsImages->SetDataSet(controller.SQLQuery());
    controller.SetFilterExt(settings.FImageBrowserThumbStripExtFilter);

    frame->ShellFolderTree->SetSkinManager(AHost.SkinManager());
    frame->AdjustImageBrowserFrameFonts();
    frame->ShellFolderTree->InitRootFolders();
    const QDate today = QDate::currentDate();
    frame->deFrom->setDate(today.addDays(-1));
    frame->deTo->setDate(today);
    brxTDBProfile *profile = brxDBProfile();
    // Without a profile Sync starts ticked; true is also the fallback handed to the profile.
    const bool sync = profile ? profile->GetKeyValBool(QLatin1String(SyncProfileKey), true) : true;
    frame->mnuThumbsSync->setChecked(sync);
    controller.SetAutoSync(sync);
    // The recent folder comes after the settings. A docked frame skips it while FBrowserFirstRun
    // is set; a separate window opens it either way, provided the path is not blank.
    frame->LoadSettings();

    // An empty folder would open the tree at the root of the disk.
    if ((!AParts.FDocked || !settings.FBrowserFirstRun) && !settings.FImageBrowserRecentPath.trimmed().isEmpty())
        frame->ShellFolderTree->SetPath(settings.FImageBrowserRecentPath);
    return frame;
}

void brxTImageBrowserPlacement::Keep(TframeImageBrowser &AFrame)
{
    AFrame.SaveSettings();
    if (brxTDBProfile *profile = brxDBProfile())
        profile->SetKeyValBool(QLatin1String(SyncProfileKey), AFrame.mnuThumbsSync->isChecked());
}

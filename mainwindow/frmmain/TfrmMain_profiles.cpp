// Named profiles of the window's controls: the list on the Body tab, its actions, and the
// moves of values between the current profile and the controls.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/core/brxCamFeatures.h"
#include "camera/core/brxTBody.h"
#include "camera/controller/brxTCamController.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/StateManagerLocal.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/reports/TfrmReportPreview.h"
#include "foundation/settings/TSettings.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/brxTDivider.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"
#include "mainwindow/frmmain/brxTIptcFields.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/report/brxTReport.h"
#include "platform/report/brxTReportTableSource.h"
#include "workflows/triggers/brxTMotionTrigger.h"
#include "workflows/triggers/brxTSoundTrigger.h"

#include <QAction>
#include <QDir>
#include <QListWidget>

namespace {

BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

brxTDBProfile &Profiles()
{
    return *brxDBProfile();
}

// A combo box of the camera panel whose displayed text a profile keeps.
struct TComboKey
{
    const char *FKey;
    const char *FDefault;
    bool FTranslateDefault;
    TsComboBox *TfrmMain::*FCombo;
};

const TComboKey BodyCombos[] = {
    {"Body.Shutter", "1/60", false, &TfrmMain::cbShutterSpeed},
    {"Body.Aperture", "f/ 8", false, &TfrmMain::cbAperture},
    {"Body.ExpComp", "0.00", false, &TfrmMain::cbExpComp},
    {"Body.ISO", "200", false, &TfrmMain::cbISO},
    {"Body.ExposureMode", "Manual", true, &TfrmMain::cbExposureMode},
    {"Body.ExposureDelay", "Off", true, &TfrmMain::cbExposureDelay},
    {"Body.WBMode", "Auto", true, &TfrmMain::cbWBMode},
    {"Storage.ImageType", "---", false, &TfrmMain::cbImageType},
    {"Storage.ImageSize", "---", false, &TfrmMain::cbImageSize},
    {"Storage.SaveMedia", "Computer only", false, &TfrmMain::cbSaveMedia},
};

// The View menu items a profile keeps, with their keys.
const struct
{
    const char *FKey;
    const char *FItem;
} MenuKeys[] = {
    {"MainMenu.mnuViewLayers", "mnuViewLayers"},
    {"MainMenu.mnuViewMetaData", "mnuViewMetadata"},
    {"MainMenu.mnuViewFlash", "mnuViewFlash"},
};

const char *const LVImageSizeItems[] = {"mnuViewLVImageSizeQVGA", "mnuViewLVImageSizeVGA", "mnuViewLVImageSizeXGA"};

QString Key(const char *AKey)
{
    return QString::fromLatin1(AKey);
}

} // namespace

void TfrmMain::LoadProfileList()
{
    const QStringList *names = Profiles().GetProfiles();
    lbProfiles->clear();
    if (names && !names->isEmpty()) {
        lbProfiles->addItems(*names);
        ProfileApply();
    } else {
        const QString name = TranslateText("Default");
        Profiles().SetName(name);
        FSettings->FProfileRecent = name;
        ProfileApply();
        if (const QStringList *created = Profiles().GetProfiles())
            lbProfiles->addItems(*created);
    }
    const int height = lbProfiles->property("ItemHeight").toInt();
    for (int i = 0; i < lbProfiles->count(); ++i)
        lbProfiles->item(i)->setSizeHint(QSize(0, height + 4));
    const QList<QListWidgetItem *> recent = lbProfiles->findItems(FSettings->FProfileRecent, Qt::MatchExactly);
    lbProfiles->setCurrentRow(recent.isEmpty() ? (lbProfiles->count() > 0 ? 0 : -1) : lbProfiles->row(recent.first()));
    UpdateProfileCaption();
}

void TfrmMain::UpdateProfileCaption()
{
    ccBodyProfile->SetTitleText(TranslateText("Profile - ") + Profiles().Name());
    CalcTestPath();
}

void TfrmMain::ProfileOpen(const QString &AName)
{
    ProfileSave();
    Profiles().SetName(AName);
    ProfileApply();
    FSettings->FProfileRecent = AName;
    UpdateProfileCaption();
}

void TfrmMain::ProfileSaveWithNotice()
{
    ProfileSave();
    DlgShowMessage({TranslateText("Profiles"), TranslateText("The profile has been saved.")}, CallerRect());
    UpdateProfileCaption();
}

void TfrmMain::ProfileNew()
{
    ProfileCreateFrom(QStringLiteral("Create Profile"));
}

void TfrmMain::ProfileCopy()
{
    ProfileCreateFrom(QStringLiteral("Copy Profile"));
}

void TfrmMain::ProfileCreateFrom(const QString &ACaption)
{
    QString name;
    if (!DlgInputString({TranslateText(ACaption), TranslateText("Enter a name for the new profile.")}, CallerRect(),
                        ProfileNameMaxLength, name, true))
        return;
    if (name.trimmed().isEmpty())
        return;
    // An existing profile is replaced by the current controls only when the user says so.
    const QStringList *existing = Profiles().GetProfiles();
    const bool exists = existing && existing->contains(name);
    if (exists) {
        if (!DlgConfirm({TranslateText(ACaption), TranslateText("A profile of this name exists already:"), name,
                         TranslateText("Would you like to replace it with the current settings?")},
                        CallerRect()))
            return;
    }
    ProfileSave();
    if (exists)
        Profiles().Delete(name);
    Profiles().SetName(name);
    FSettings->FProfileRecent = name;
    ProfileSave();
    ProfileApply();
    LoadProfileList();
    UpdateProfileCaption();
}

void TfrmMain::ProfileDelete()
{
    QListWidgetItem *selected = lbProfiles->currentItem();
    if (!selected)
        return;
    const QString removed = selected->text();
    if (!DlgConfirm({TranslateText("Delete Profile"), TranslateText("Are you sure you would like to delete"), removed},
                    CallerRect()))
        return;
    delete lbProfiles->takeItem(lbProfiles->row(selected));
    if (lbProfiles->count() == 0) {
        // The last profile gone: a new "Default" takes the current controls.
        Profiles().Delete(removed);
        const QString name = TranslateText("Default");
        Profiles().SetName(name);
        FSettings->FProfileRecent = name;
        ProfileSave();
        LoadProfileList();
        UpdateProfileCaption();
        return;
    }
    if (removed == FSettings->FProfileRecent)
        FSettings->FProfileRecent = lbProfiles->item(0)->text();
    const QList<QListWidgetItem *> recent = lbProfiles->findItems(FSettings->FProfileRecent, Qt::MatchExactly);
    if (!recent.isEmpty())
        lbProfiles->setCurrentItem(recent.first());
    ProfileOpen(FSettings->FProfileRecent);
    UpdateProfileCaption();
    // Last, so that the save of the open cannot bring the rows back.
    Profiles().Delete(removed);
}

void TfrmMain::ProfilePrint()
{
    // The rows of the current profile; a failed query prints none (the SQL monitor has why).
    brxTReportTableSource rows({QStringLiteral("NAME"), QStringLiteral("KEY"), QStringLiteral("VAL")});
    if (FBConnSettings) {
        brxTDBConnection connection = FBConnSettings->Connection();
        const QList<QVariantList> found = connection.Rows(
            QStringLiteral("SELECT NAME, KEY, COALESCE(VAL_STR, VAL_INT, VAL_DBL) AS VAL FROM PROFILES "
                           "WHERE NAME = ? ORDER BY KEY"),
            {FSettings->FProfileRecent});
        for (const QVariantList &row : found)
            rows.AddRow(row);
    }
    brxTReport report;
    report.SetRowSource(QStringLiteral("frxDBDatasetProfile"), &rows);
    ShowReportPreview(this, *FSettings, report, FSettings->FRootPath + QStringLiteral("Profile - Detail.fr3"));
}

void TfrmMain::ProfileApply()
{
    const bool connected = States().InState(gsConnected);
    if (FSettings->FProfilesAdjustBodySettings)
        ApplyBodyCombos(connected);

    for (const auto &menu : MenuKeys) {
        QAction *item = MenuItem(QLatin1String(menu.FItem));
        item->setChecked(Profiles().GetKeyValBool(Key(menu.FKey), false));
        ViewTabChanged(item);
    }

    cbCamera->setCurrentIndex(Profiles().GetKeyValInt(QStringLiteral("Body"), 0));
    AdjustLiveView();
    States().RemoveAddRefreshState(BodyHasFeature(7) ? gsHasInternalFlashNot : gsHasInternalFlash,
                                   BodyHasFeature(7) ? gsHasInternalFlash : gsHasInternalFlashNot);
    States().RemoveAddRefreshState(BodyHasFeature(8) ? gsHasMovieNot : gsHasMovie,
                                   BodyHasFeature(8) ? gsHasMovie : gsHasMovieNot);

    for (const brxTIptcField &field : brxTIptcFields::All())
        (this->*field.FEdit)->setText(Profiles().GetKeyValStr(Key(field.FProfileKey), QString()));

    if (FSettings->FIsFirstRun) {
        // The first start files pictures in the user's picture folder.
        edtFolder->setText(QDir(GetSpecialFolderPath(TSpecialFolder::Pictures, false)).filePath(QStringLiteral("Vantorix")));
        FSettings->FIsFirstRun = false;
    } else {
        edtFolder->setText(Profiles().GetKeyValStr(QStringLiteral("Storage.Folder"), GetMyDocumentsFolder()));
        if (edtFolder->text().trimmed().isEmpty())
            edtFolder->setText(GetMyDocumentsFolder());
    }
    edtFileName->setText(Profiles().GetKeyValStr(QStringLiteral("Storage.FileName"), QStringLiteral("@MCT")));
    UpdateCopystandRotation(States());

    QAction *ask = MenuItem(QStringLiteral("mnuViewAsk"));
    ask->setChecked(Profiles().GetKeyValBool(QStringLiteral("Ask.mnuViewAsk"), false));
    ViewTabChanged(ask);
    BuildAskList();
    CalcTestPath();
    ApplyWebTriggerProfile();
    ApplyTCPIPTriggerProfile();
    FSoundTrigger->LoadFromProfile();
    FMotionTrigger->LoadFromProfile();
}

void TfrmMain::ApplyBodyCombos(bool AConnected)
{
    if (!AConnected) {
        // Without a camera the combos show the stored values alone; nothing is sent.
        for (const TComboKey &combo : BodyCombos) {
            const QString fallback = combo.FTranslateDefault ? TranslateText(combo.FDefault) : Key(combo.FDefault);
            brxPrepEmptyComboBox(this->*combo.FCombo, Profiles().GetKeyValStr(Key(combo.FKey), fallback));
        }
        States().RemoveAddRefreshState(gsSaveToCardExclusive, gsSaveToCardExclusiveNot);
        return;
    }
    for (const TComboKey &combo : BodyCombos) {
        TsComboBox *box = this->*combo.FCombo;
        const QString fallback = combo.FTranslateDefault ? TranslateText(combo.FDefault) : Key(combo.FDefault);
        const int index = box->findText(Profiles().GetKeyValStr(Key(combo.FKey), fallback), Qt::MatchExactly);
        // A stored choice the camera does not offer leaves the camera's own value shown:
        // an empty shutter speed would leave the shoot button without a sequence.
        if (index < 0)
            continue;
        box->setCurrentIndex(index);
        // The camera takes the stored choice as if the user had made it; the image type
        // only on Nikon bodies, whose quality is two lists.
        if (box != cbImageType || CamController->Manufacturer() == brxNikon)
            FBodySettings->UserChange(box->objectName());
    }
    // The live-view image size, for the bodies that offer a choice.
    const std::optional<brxTBody> body = ConvertStringToBody(cbCamera->currentText());
    if (body && CamHasFeature(ConvertBodyToManufacturer(*body), *body, 19)) {
        const int size = Profiles().GetKeyValInt(QStringLiteral("VIEW.LiveViewImageSize"), 1);
        if (size >= 0 && size <= 2)
            MenuItem(QLatin1String(LVImageSizeItems[size]))->setChecked(true);
    }
}

void TfrmMain::ProfileSave()
{
    if (FSettings->FProfilesAdjustBodySettings) {
        if (States().InState(gsConnected))
            SaveBodyCombos();
        for (const auto &menu : MenuKeys)
            Profiles().SetKeyValBool(Key(menu.FKey), MenuItem(QLatin1String(menu.FItem))->isChecked());
    }
    Profiles().SetKeyValBool(QStringLiteral("Ask.mnuViewAsk"), MenuItem(QStringLiteral("mnuViewAsk"))->isChecked());
    Profiles().SetKeyValInt(QStringLiteral("Body"), cbCamera->currentIndex());
    Profiles().SetKeyValStr(QStringLiteral("Storage.Folder"), edtFolder->text());
    Profiles().SetKeyValStr(QStringLiteral("Storage.FileName"), edtFileName->text());
    for (const brxTIptcField &field : brxTIptcFields::All())
        Profiles().SetKeyValStr(Key(field.FProfileKey), (this->*field.FEdit)->text().trimmed());
    SaveAskList();
    int size = 1;
    for (int i = 0; i < 3; ++i)
        if (MenuItem(QLatin1String(LVImageSizeItems[i]))->isChecked())
            size = i;
    Profiles().SetKeyValInt(QStringLiteral("VIEW.LiveViewImageSize"), size);
    SaveWebTriggerProfile();
    SaveTCPIPTriggerProfile();
}

void TfrmMain::SaveBodyCombos()
{
    for (const TComboKey &combo : BodyCombos)
        Profiles().SetKeyValStr(Key(combo.FKey), (this->*combo.FCombo)->currentText());
}

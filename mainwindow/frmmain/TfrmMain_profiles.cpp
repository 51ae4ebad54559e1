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
#include "mainwindow/profiles/brxTProfileEngine.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/report/brxTReport.h"
#include "platform/report/brxTReportTableSource.h"

#include <QAction>
#include <QDir>
#include <QListWidget>

namespace {

BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

// Two names mark the profile in use: the one set here with SetName and FSettings->FProfileRecent.
// The methods below change them as a pair, since the caption reads the first while the list
// selection and the printout read the second.
brxTDBProfile &Profiles()
{
    return *brxDBProfile();
}

} // namespace

// Refills the list and applies the profile in use. With no profiles stored, "Default" becomes the
// current name before the apply, and the names are then read a second time to fill the list.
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
    // The row height is the ItemHeight property plus 4, so 16 gives rows of 20; a missing property
    // reads as 0 and gives 4.
    for (int i = 0; i < lbProfiles->count(); ++i)
        lbProfiles->item(i)->setSizeHint(QSize(0, height + 4));
    const QList<QListWidgetItem *> recent = lbProfiles->findItems(FSettings->FProfileRecent, Qt::MatchExactly);
    // Selects the recent profile, or the first row when its name is not in the list, or no row
    // (-1) when the list is empty. This only moves the selection: FProfileRecent stays as it was.
    lbProfiles->setCurrentRow(recent.isEmpty() ? (lbProfiles->count() > 0 ? 0 : -1) : lbProfiles->row(recent.first()));
    UpdateProfileCaption();
}

// Call it after SetName, because the title takes the name current at that moment.
void TfrmMain::UpdateProfileCaption()
{
    ccBodyProfile->SetTitleText(TranslateText("Profile - ") + Profiles().Name());
    CalcTestPath();
}

void TfrmMain::ProfileOpen(const QString &AName)
{
    // The save comes before SetName so that the controls' values go to the profile being left;
    // after it they would be written under AName.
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

// New and Copy share this path and differ only in the caption: both start the new profile from the
// controls as they stand. Cancelling either dialog leaves everything unchanged.
void TfrmMain::ProfileCreateFrom(const QString &ACaption)
{
    QString name;
    if (!DlgInputString({TranslateText(ACaption), TranslateText("Enter a name for the new profile.")}, CallerRect(),
                        ProfileNameMaxLength, name, true))
        return;
    // Trimming serves this test only; a name with outer spaces is compared and stored with them.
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
    // The first save keeps the controls under the old name, the second, after SetName, writes the
    // same values under the new one. A replaced profile is deleted between the two, so none of its
    // old entries remain.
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
    // The text is copied because the item is deleted below, while the name is needed until the
    // end.
    const QString removed = selected->text();
    if (!DlgConfirm({TranslateText("Delete Profile"), TranslateText("Are you sure you would like to delete"), removed},
                    CallerRect()))
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lbProfiles->takeItem(lbProfiles->row(selected));
    if (lbProfiles->count() == 0) {
        // The last profile gone: a new "Default" takes the current controls.
        Profiles().Delete(removed);
        // The deletion above must precede this save: if the removed profile was itself called
        // "Default", deleting afterwards would take the new rows too.
        const QString name = TranslateText("Default");
        Profiles().SetName(name);
        FSettings->FProfileRecent = name;
        ProfileSave();
        LoadProfileList();
        UpdateProfileCaption();
        return;
    }
    // Removing the current profile makes the first remaining one recent; removing another leaves
    // the recent one, which the open below saves and applies again.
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

// Prints what is stored under the recent name; nothing is saved first, so control changes since
// the last save do not appear.
void TfrmMain::ProfilePrint()
{
    // The rows of the current profile; a failed query prints none (the SQL monitor has why).
    brxTReportTableSource rows({QStringLiteral("NAME"), QStringLiteral("KEY"), QStringLiteral("VAL")});
    if (FBConnSettings) {
        brxTDBConnection connection = FBConnSettings->Connection();
        // COALESCE takes the first value that is not null: with VAL_STR null and VAL_INT 5, the
        // row prints 5. The selected columns must keep the order of the names given to the row
        // source.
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

// The engine is created on first use and then kept, so apply and save work through the same
// object.
brxTProfileEngine &TfrmMain::ProfileEngine()
{
    if (!FProfileEngine)
        FProfileEngine = std::make_unique<brxTProfileEngine>(*this);
    return *FProfileEngine;
}

void TfrmMain::ProfileApply()
{
    ProfileEngine().Apply();
    // Applying can change the controls the test path is worked out from, so it is calculated
    // again.
    CalcTestPath();
}

void TfrmMain::ProfileSave()
{
    ProfileEngine().Save();
}

void TfrmMain::ApplySelectedBody()
{
    AdjustLiveView();
    const bool flash = BodyHasFeature(7);
    const bool movie = BodyHasFeature(8);
    // Each feature has a pair of opposite states; removing one while adding the other keeps both
    // from being set together after a change of body.
    States().RemoveAddRefreshState(flash ? gsHasInternalFlashNot : gsHasInternalFlash,
                                   flash ? gsHasInternalFlash : gsHasInternalFlashNot);
    States().RemoveAddRefreshState(movie ? gsHasMovieNot : gsHasMovie, movie ? gsHasMovie : gsHasMovieNot);
}

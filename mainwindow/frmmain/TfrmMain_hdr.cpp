// HDR bracketing: the image-set editor (speeds from the camera's list, bulb entries of a
// chosen duration) kept as one stored text, and the set's capture and cancel through the
// HDR builder.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsComboBox.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"
#include "workflows/sequences/brxTHDRSet.h"
#include "workflows/sequences/brxTTimedSequences.h"

#include <QListWidget>

namespace {

// FHDRSet holds the bracket entries and the list widget merely shows them: an edit changes the
// set, refills the widget through FillHDRShootList, then refreshes the stored text and count
// through StoreHDRShootList. Capture packs the set, the speed list and the camera's abilities into
// one input record, lets the builder refuse bulb work, and then sets the GUI state before handing
// over to FSequences->HDR.
BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

} // namespace

void TfrmMain::FillHDRAvailableSpeeds()
{
    // The HDR tab offers every speed of the camera, live view or not; Canon bodies also bulb.
    auto *available = WorkflowControl<QListWidget>("lbHDRAvailable");
    if (!available)
        return;
    available->clear();
    available->addItems(FBodySettings->ShutterSpeedListFull());
    if (CamController->Manufacturer() == brxCanon)
        available->addItem(QStringLiteral("Bulb"));
}

void TfrmMain::FillHDRShootList()
{
    auto *shoot = WorkflowControl<QListWidget>("lbHDRShoot");
    // clear() loses the selection, so the row is kept and put back while it still exists: row 3 of
    // a list that shrank to 3 entries is not.
    const int row = shoot->currentRow();
    shoot->clear();
    shoot->addItems(FHDRSet->Entries());
    if (row >= 0 && row < shoot->count())
        shoot->setCurrentRow(row);
}

void TfrmMain::StoreHDRShootList()
{
    FHDRCompiledTextStr = FHDRSet->CompiledText();
    FWorkflowTabs.FHDRCount = int(FHDRSet->Entries().size());
}

void TfrmMain::LoadHDRShootList(const QString &AList)
{
    FHDRSet->Load(AList);
    FillHDRShootList();
    // The text stored is the one the set compiles after loading, not AList as it came.
    StoreHDRShootList();
}

void TfrmMain::btnHDRAddClick()
{
    const QListWidgetItem *item = WorkflowControl<QListWidget>("lbHDRAvailable")->currentItem();
    if (!item)
        return;
    if (!brxTHDRSet::IsBulbName(item->text())) {
        FHDRSet->AddSpeed(item->text());
    } else {
        // The proposal goes in and the answer comes out of the same variable; a dismissed dialog
        // leaves set and list untouched.
        double seconds = brxTHDRSet::BulbProposedSeconds;
        if (!DlgInputFloat({TranslateText(QStringLiteral("Set Bulb Duration")),
                            TranslateText(QStringLiteral("Enter the duration of the bulb exposure (seconds)"))},
                           CallerRect(), brxTHDRSet::BulbMinSeconds, brxTHDRSet::BulbMaxSeconds, seconds))
            return;
        FHDRSet->AddBulb(seconds);
    }
    FillHDRShootList();
    StoreHDRShootList();
}

void TfrmMain::btnHDRRemoveClick()
{
    auto *shoot = WorkflowControl<QListWidget>("lbHDRShoot");
    if (shoot->currentRow() < 0)
        return;
    const int next = FHDRSet->Remove(shoot->currentRow());
    FillHDRShootList();
    // The refill has just restored the old row, so the row given by Remove has to be set after it.
    shoot->setCurrentRow(next);
    StoreHDRShootList();
}

void TfrmMain::btnHDRUpClick()
{
    MoveHDREntry(-1);
}

void TfrmMain::btnHDRDownClick()
{
    MoveHDREntry(1);
}

void TfrmMain::MoveHDREntry(int ADirection)
{
    auto *shoot = WorkflowControl<QListWidget>("lbHDRShoot");
    const int row = shoot->currentRow();
    // A refused move changes nothing, so neither the list nor the stored text is refreshed.
    if (!(ADirection < 0 ? FHDRSet->MoveUp(row) : FHDRSet->MoveDown(row)))
        return;
    FillHDRShootList();
    // Selection follows the entry: moved up from row 2 it is at row 1, while the refill left row 2
    // selected.
    shoot->setCurrentRow(row + ADirection);
    StoreHDRShootList();
}

brxTHDRInputs TfrmMain::HDRInputs() const
{
    brxTHDRInputs in;
    in.Entries = FHDRSet->Entries();
    in.ShutterSpeedList = FBodySettings->ShutterSpeedListFull();
    // findText gives -1 when the box has no Bulb item.
    in.NikonBulbIndex = cbShutterSpeed->findText(QStringLiteral("Bulb"));
    in.NikonSelectedIndex = cbShutterSpeed->currentIndex();
    in.CanDoBulb = CamController->CanDo_Bulb();
    in.DSUSBTicked = MenuItem(QStringLiteral("mnuToolsDSUSB"))->isChecked();
    in.LVTogglePaddingMs = FSettings->FFocusStackLVTogglePadding;
    in.CapturingText = TranslateText(QStringLiteral("Capturing"));
    in.ISOPin = ISOPinInputs();
    return in;
}

void TfrmMain::btnHDRCaptureClick()
{
    const brxTHDRInputs in = HDRInputs();
    if (in.Entries.isEmpty())
        return;
    // Checked before the states change, so a refusal leaves no capture state or busy state behind.
    if (brxTHDRSequenceBuilder::RefusesBulb(in, CamController->Manufacturer())) {
        ShowBulbRefusal(TranslateText(QStringLiteral("HDR Bulb")));
        return;
    }
    States().AddState(gsInProcessBracketingCapture);
    States().RemoveAddRefreshState(gsNone, gsCamBusy);
    WorkflowControl<QListWidget>("lbHDRShoot")->setCurrentRow(0);
    FSequences->HDR.Capture(in);
    FHDRStartedInLiveView = FSequences->HDR.StartedInLiveView();
    if (in.ISOPin.Active && in.ISOPin.BodyCanPin)
        cbISO->setCurrentIndex(FSettings->FISOPinIndex);
}

void TfrmMain::btnHDRCancelClick()
{
    // The inputs are read anew at the cancel, not kept from the start.
    if (States().InState(gsInProcessBracketingCapture))
        FSequences->HDR.Cancel(HDRInputs());
}

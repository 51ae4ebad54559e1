/*
 * Holds the constant table that tells the workflow tabs' strips apart and the two functions that
 * read it. Each row pairs literal names with pointers to TSettings members, so shared strip code
 * can reach a tab's own settings through the row instead of branching on the tab. The rows are
 * never changed and live as long as the program, so callers may keep the spans and row pointers
 * they get.
 */
#include "workflows/tabs/brxTWorkflowStripKind.h"

#include "foundation/settings/TSettings.h"

namespace {

using S = TSettings;

// Rows are filled by position, so their order must match the fields of brxTWorkflowStripKind. The
// last pointer is null except for TL and Batch and must be tested before use. The three flags
// after it stand for the Sync item, the image view and the preview items: StopMotion's false,
// true, false gives it only an image view.
const brxTWorkflowStripKind Kinds[] = {
    {"FocusStacking", "FS", "brxTDBStatusBarFS", "pumFSThumbstrip", "mnuFSBrowse", "Browser Sync",
     &S::FFSRecentPath, &S::FFSThumbStripTemplate, &S::FFSThumbStripExtFilter,
     &S::FFSBrowserSync, nullptr, true, true, false},
    {"HDR", "HDR", "brxTDBStatusBarHDR", "pumHDRThumbstrip", "mnuHDRBrowseClick", "Keep Browser in Sync",
     &S::FHDRRecentPath, &S::FHDRThumbStripTemplate, &S::FHDRThumbStripExtFilter,
     &S::FHDRBrowserSync, nullptr, true, true, false},
    {"TL", "TL", "brxTDBStatusBarTL", "pumTLThumbstrop", "mnuTLBrowseClick", "Keep Browser in Sync",
     &S::FTLRecentPath, &S::FTLThumbStripTemplate, &S::FTLThumbStripExtFilter,
     &S::FTLBrowserSync, &S::FTLAutoSync, true, true, false},
    {"Bulb", "Bulb", "brxTDBStatusBarBulb", "pumBulbThumbstrip", "mnuBulbBrowse", "Keep Browser in Sync",
     &S::FBulbRecentPath, &S::FBulbThumbStripTemplate, &S::FBulbThumbStripExtFilter,
     &S::FBulbBrowserSync, nullptr, true, true, false},
    {"Burst", "Burst", "brxTDBStatusBaBurst", "pumBurstThumbstrip", "mnuBurstBrowse", "Keep Browser in Sync",
     &S::FBurstRecentPath, &S::FBurstThumbStripTemplate, &S::FBurstThumbStripExtFilter,
     &S::FBurstBrowserSync, nullptr, true, true, false},
    {"Pulse", "Pulse", "brxTDBStatusBarPulse", "pumPulseThumbstrip", "mnuPulseBrowse", "Keep Browser in Sync",
     &S::FPulseRecentPath, &S::FPulseThumbStripTemplate, &S::FPulseThumbStripExtFilter,
     &S::FPulseBrowserSync, nullptr, true, true, false},
    {"StopMotion", "SM", "brxTDBStatusBarStopMotion", "pumSMThumbstrip", "mnuSMBrowse", "Keep Browser in Sync",
     &S::FSMRecentPath, &S::FSMThumbStripTemplate,
     &S::FSMThumbStripExtFilter, &S::FSMBrowserSync, nullptr, false, true, false},
    {"Batch", "Batch", "brxTDBStatusBarBatch", "pumBatchThumbstrip", "mnuBatchBrowseClick", "Keep Browser in Sync",
     &S::FBatchRecentPath, &S::FBatchThumbStripTemplate, &S::FBatchThumbStripExtFilter,
     &S::FBatchBrowserSync, &S::FBatchAutoSync, true, false, true},
};

} // namespace

std::span<const brxTWorkflowStripKind> WorkflowStripKinds()
{
    return Kinds;
}

// Compares the component name exactly, case included, and not the menu prefix: "StopMotion" finds
// its row, while "SM" gives null.
const brxTWorkflowStripKind *FindWorkflowStripKind(const QString &AComponent)
{
    for (const brxTWorkflowStripKind &kind : Kinds)
        if (AComponent == QLatin1String(kind.FComponent))
            return &kind;
    return nullptr;
}

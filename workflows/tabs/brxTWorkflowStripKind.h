#pragma once

#include <QString>

#include <span>

class TSettings;

// What sets one workflow tab's strip apart from the others: its component and menu names,
// its settings and the few items only some tabs have. The eight tabs are rows of one table.
struct brxTWorkflowStripKind
{
    const char *FComponent;  // FocusStacking, HDR, TL ...: brxThumbnailController<...>, ds<...>
    const char *FMenuPrefix; // FS, HDR, TL ...: mnu<...>ThumbsFlag, and the settings' prefix
    const char *FStatusBar;
    const char *FPopup;
    const char *FBrowseItem;
    const char *FBrowserSyncCaption;
    QString TSettings::*FRecentPath;
    QString TSettings::*FTemplate;
    QString TSettings::*FExtFilter;
    bool TSettings::*FBrowserSync;
    bool TSettings::*FAutoSync; // the stored "Sync" of Time-lapse and Batch; null on the others
    bool FHasSyncItem;          // Stop Motion has no "Sync"
    bool FHasImageView;         // Batch has none
    bool FHasPreviewItems;      // Batch's "Toggle Fullscreen", "Edit in External Editor", "Show in Browser"

    QString Name(const char *ABase) const { return QLatin1String(ABase) + QLatin1String(FComponent); }
    QString MenuName(const char *AItem) const
    {
        return QStringLiteral("mnu") + QLatin1String(FMenuPrefix) + QLatin1String(AItem);
    }
};

// The eight tabs: Stacking, HDR, Time-lapse, Bulb, Burst, Pulse, Stop Motion, Batch.
std::span<const brxTWorkflowStripKind> WorkflowStripKinds();
// The row of a component name (FocusStacking, HDR ...); null for none.
const brxTWorkflowStripKind *FindWorkflowStripKind(const QString &AComponent);

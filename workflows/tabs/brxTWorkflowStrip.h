#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;
class TsTrackBar;
class brxTDBImage;
class brxTDBStatusBar;
class brxTDBThumbStrip;
class brxTDataSet;
class brxTDataSource;
class brxTThumbnailController;
class brxTWorkflowStripHost;
struct brxTWorkflowStripKind;

// One workflow tab's view of its folder: a thumbnail controller over the repository, its
// data source, the strip with its scrubber, the large image view (not on Batch), the status
// bar and the strip's popup with its handlers. Every tab builds one of these from its row
// of the tab table, so the eight tabs share one set of handlers.
//
// The views are built at once (hidden controllers stay inactive); SetUp wires them to the
// repository the first time the tab is chosen. Main thread only.
class brxTWorkflowStrip : public QObject
{
    Q_OBJECT

public:
    static constexpr int RefreshBundleDelayMs = 2000;
    static constexpr int ImageViewDelayMs = 1000;
    static constexpr int ScrubberMin = 25;
    static constexpr int ScrubberMax = 255;

    // AStripParent receives the strip, its scrubber and the status bar (a panel of their
    // own, StripPanel); AImageParent the image view.
    brxTWorkflowStrip(const brxTWorkflowStripKind &AKind, brxTWorkflowStripHost &AHost, QWidget *AStripParent,
                      QWidget *AImageParent);
    ~brxTWorkflowStrip() override;

    const brxTWorkflowStripKind &Kind() const { return FKind; }
    brxTThumbnailController *Controller() const { return FController; }
    brxTDataSource *DataSource() const { return FDataSource; }
    brxTDataSet *DataSet() const;
    brxTDBThumbStrip *Strip() const { return FStrip; }
    TsTrackBar *Scrubber() const { return FScrubber; }
    brxTDBImage *ImageView() const { return FImageView; }
    brxTDBStatusBar *StatusBar() const { return FStatusBar; }
    QWidget *StripPanel() const { return FStripPanel; }
    QMenu *Popup() const { return FPopup; }
    // A popup item by its name (mnuFSThumbsFlag ...); null for none.
    QAction *Item(const QString &AName) const;

    bool IsSetUp() const { return FSetUp; }
    // The common set-up of the tab, once: the controller on the repository at the tab's
    // folder, the strip's template, the browser-sync tick. False when it had run before.
    bool SetUp();
    // The image editor settings into the image view, which shows no toolbar.
    void ApplyImageEditorSettings();

    // ---- the popup's handlers ----
    void FlagClick();
    void SyncClick();
    void BrowserSyncClick();
    void HighQualityClick();
    void DeleteClick();
    void BrowseClick();
    void RefreshClick();
    void ConfigureClick();
    void PopupPrepare();
    // ---- the dataset's ----
    void ShowViewerClick();
    void ShowInBrowserClick();
    void PreviewEditClick();
    // The data source's change: the image browser follows when the tab asks for it.
    void DataChange();
    // The strip's Delete key.
    void StripDelete(brxTDBThumbStrip *ASender, bool &AAllow);

private:
    void BuildViews(QWidget *AStripParent, QWidget *AImageParent);
    void BuildPopup();
    QAction *AddItem(const QString &AName, const char *ACaption, void (brxTWorkflowStrip::*AHandler)(),
                     bool ACheckable = false);
    bool HasRows() const;
    QString CurrentPath() const;
    QString CurrentFileName() const;
    bool ConfirmDelete() const;
    void FirstRowAndRedraw();

    const brxTWorkflowStripKind &FKind;
    brxTWorkflowStripHost &FHost;
    bool FSetUp = false;
    brxTThumbnailController *FController;       // owned (Qt parent)
    brxTDataSource *FDataSource;                // owned (Qt parent)
    QWidget *FStripPanel = nullptr;             // owned by AStripParent
    brxTDBThumbStrip *FStrip = nullptr;         // owned by the panel
    TsTrackBar *FScrubber = nullptr;            // owned by the panel
    brxTDBStatusBar *FStatusBar = nullptr;      // owned by the panel
    brxTDBImage *FImageView = nullptr;          // owned by AImageParent
    QMenu *FPopup = nullptr;                    // owned by the strip
};

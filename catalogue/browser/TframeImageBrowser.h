#pragma once

#include "catalogue/browser/brxTImageInfoRows.h"
#include "platform/report/brxTReport.h"

#include <QFrame>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <span>

class QAction;
class QMenu;
class QWidget;
class TsCheckBox;
class TsDateEdit;
class TsEdit;
class TsLabel;
class TsSpeedButton;
class brxTDBHistogram;
class brxTDBImage;
class brxTDBThumbStrip;
class brxTDataSet;
class brxTDataSource;
class brxTGlyphIconList;
class brxTImageBrowserHost;
class brxTPropertyValues;
class brxTRollOutPanel;
class brxTShellFolderTree;
class brxTSplitter;
class brxTThumbnailController;

// The image browser: one folder of captures as the catalogue sees it. The user picks the
// folder in the folder tree; the frame's thumbnail controller keeps the query over that
// folder's rows, narrowed by a text search, a date range and the strip's file types; the
// frame shows the current row's preview, its histogram, its camera and IPTC values and a
// strip of thumbnails. Its two context menus flag, print, rebake, delete and export images
// and make, delete and export folders.
//
// At most one frame exists at a time (frameImageBrowser()). The host window builds it
// inside one of its panels, wires it (skin manager, controller connection and repository,
// strip template and filter, fonts, dates, Sync, LoadSettings, folder) and frees it; the
// frame calls the host back through brxTImageBrowserHost. Paths keep their letter case.
class TframeImageBrowser : public QFrame
{
    Q_OBJECT

public:
    static constexpr const char *ReportDataSetName = "frxDBDataset1";
    static constexpr const char *ListReportFile = "Images - Detail.fr3";
    static constexpr const char *DetailReportFile = "Images - Single.fr3";
    static constexpr int SearchMaxLength = 99;
    static constexpr int BottomHeightRestoreMinimum = 100;

    TframeImageBrowser(brxTImageBrowserHost &AHost, QWidget *AParent = nullptr);
    ~TframeImageBrowser() override;

    // ---- called by the host ----
    // Sizes that follow the screen density.
    void AdjustImageBrowserFrameFonts();
    // The panel sizes and states of the settings key, and the info grids' rows.
    void LoadSettings();
    void SaveSettings();
    // Shows a file: in the folder shown, its row; elsewhere, its folder first.
    void SetPathWithTarget(const QString &APath, const QString &AFileName);
    // Asks, then deletes the current image (its file goes to the trash).
    void DeleteCurrent();
    // Recolours both info grids after a change of skin or colour profile.
    void ResetMetadataFormat();
    // The monitor's pixels per inch the frame sizes itself by (the monitor it is on unless
    // set).
    void SetPixelsPerInchSource(std::function<int()> ASource) { FPixelsPerInch = std::move(ASource); }
    int PixelsPerInch() const;

    // ---- handlers (the host's actions run the invokable ones by name) ----
    void btnSearchClick();
    void btnSearchClearClick();
    void btnRecursiveClick();
    // The folder the tree reports: the controller moves there unless it is there already.
    void ShellFolderTreeFolderSelected(QObject *ASender, const QString &AFullPath);
    void dsImagesDataChange();
    // The image view's viewer button: the viewer on the image view's rows.
    void brxDBImageShowViewer();
    // The viewer on the frame's rows, titled with the current file.
    Q_INVOKABLE void mnuImageFullscreenClick();
    void ThumbStripDelete(brxTDBThumbStrip *ASender, bool &AAllow);
    void splBottomDblClick();
    void pumThumbsPopup();
    Q_INVOKABLE void mnuThumbsFlagClick();
    void mnuThumbsPrintListClick();
    void mnuThumbsPrintDetailClick();
    Q_INVOKABLE void mnuThumbsHighQualityClick();
    void mnuThumbsDeleteClick();
    void mnuThumbsSyncClick();
    void mnuThumbsBrowseClick();
    void mnuThumbsRefreshClick();
    Q_INVOKABLE void mnuExportClick();
    void mnuThumbsConfigureClick();
    void pumFoldersPopup();
    void mnuFoldersRefreshClick();
    void mnuFoldersExploreClick();
    void mnuFoldersAddClick();
    void mnuFoldersDeleteClick();
    void mnuFoldersExportZSClick();

    // ---- components ----
    QWidget *pnlTop;
    brxTDBImage *brxDBImage;
    brxTSplitter *splRight;
    QWidget *pnlBrowserInfo;
    brxTRollOutPanel *ropHistogram;
    brxTDBHistogram *brxDBHistogram;
    brxTSplitter *splHistogram;
    brxTRollOutPanel *ropEXIF;
    brxTPropertyValues *brxTPropertyValues1;
    brxTSplitter *splEXIF;
    brxTRollOutPanel *ropIPTC;
    brxTPropertyValues *brxTPropertyValues2;
    brxTSplitter *splIPTC;
    brxTRollOutPanel *ropFiles;
    brxTShellFolderTree *ShellFolderTree;
    QWidget *pnlSearch;
    QWidget *pnlSearchFooter;
    TsEdit *edtSearch;
    TsSpeedButton *btnSearchClear;
    TsSpeedButton *btnSearch;
    TsSpeedButton *btnRecursive;
    TsCheckBox *cbSearchDateRange;
    TsDateEdit *deFrom;
    TsLabel *lblTo;
    TsDateEdit *deTo;
    brxTGlyphIconList *cilSearch;
    brxTSplitter *splBottom;
    QWidget *pnlBottom;
    brxTDBThumbStrip *brxTDBThumbStrip2;
    brxTThumbnailController *brxThumbnailController;
    brxTDataSource *dsImages;
    brxTReport *frxReport;

    QMenu *pumThumbs;
    QAction *mnuThumbsFlag;
    QMenu *mnuThumbsPrint = nullptr;
    QAction *mnuThumbsPrintList;
    QAction *mnuThumbsPrintDetail;
    QAction *mnuThumbsHighQuality;
    QAction *mnuThumbsDelete;
    QAction *mnuThumbsSync;
    QAction *mnuThumbsBrowse;
    QAction *mnuThumbsRefresh;
    QAction *mnuExport;
    QAction *mnuThumbsConfigure;
    QMenu *pumFolders;
    QAction *mnuFoldersRefresh;
    QAction *mnuFoldersExplore;
    QAction *mnuFoldersAdd;
    QAction *mnuFoldersDelete;
    QAction *mnuFoldersExportZS;

    // The last height of the strip's panel above BottomHeightRestoreMinimum pixels.
    int FPanelBottomHeightRecent = 166;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // A roll-out panel of the info panel, the splitter under it and the name its values are
    // stored under.
    struct TRollOut
    {
        brxTRollOutPanel *FPanel;
        brxTSplitter *FSplitter;
        const char *FName;
    };
    // An info grid and its rows.
    struct TInfoGrid
    {
        brxTPropertyValues *FGrid;
        std::span<const brxTImageInfoRow> FRows;
    };
    std::array<TRollOut, 3> RollOuts() const;
    std::array<TInfoGrid, 2> InfoGrids() const;

    void BuildImageArea();
    void BuildInfoPanel();
    void BuildSearchPanel();
    void BuildBottom();
    void BuildMenus();
    void UpdateSearchIcons();
    void BuildInfoRows();
    void RollOutStateChanged(brxTRollOutPanel *APanel, brxTSplitter *ASplitter);
    brxTDataSet *DataSet() const;
    bool HasRows() const;
    QString CurrentFullPath() const;
    // The folder the folder menu acts on: the tree's.
    QString TreeFolder() const;
    void Print(const QString &ATemplateFile);

    brxTImageBrowserHost &FHost;
    std::function<int()> FPixelsPerInch;
};

// The image browser frame while one exists; null otherwise.
TframeImageBrowser *frameImageBrowser();

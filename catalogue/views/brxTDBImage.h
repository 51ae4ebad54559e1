#pragma once

#include "foundation/skin/brxTSkinClient.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/brxTSkinManagerLink.h"
#include "platform/dataset/brxTFieldDataLink.h"
#include "platform/gfx32/TLayerSelection.h"
#include "platform/gfx32/TShiftState.h"
#include "catalogue/views/brxTFullImageLoader.h"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class BRXGR32ImageViewSession;
class QAction;
class QMenu;
class QStackedLayout;
class TCustomLayer;
class TImgView32;
class TSettings;
class TsButton;
class brxTDataSource;
class brxTHistogramReadout;
class brxTMagnifierLayer;
class brxTMoviePanel;

// The current catalogue row, large: the stored preview at once, the full file decoded in
// the background (at once for pictures under 1000 pixels both ways, after Delay for larger
// ones when Autoload is on), turned in quarter turns, magnified, opened in an editor, or,
// for a movie, played. A row is drawn once per version (ID and REC_LAST_MODIFIED).
//
// A full image shows only when it answers the latest load of the row on screen: moving to
// another row or turning again drops every earlier answer.
//
// Three pages share the panel: the picture (mode 0), "Loading Movie..." (mode 1) and the
// movie player (mode 2). A toolbar above them (when allowed) and a popup menu on the
// picture offer rotation, the magnifier and its levels, the editor, the viewer and the
// browser; the path bar shows the row's place and file once its full image is shown.
class brxTDBImage : public TsPanel, public brxTSkinClient
{
    Q_OBJECT

public:
    enum TViewMode
    {
        vmImage = 0,
        vmLoading = 1,
        vmMovie = 2
    };

    // The toolbar's buttons, in their order.
    enum TToolButton
    {
        tbRotCCW,
        tbRotCW,
        tbMagnifier,
        tbLevel1,
        tbLevel2,
        tbLevel3,
        tbLevel4,
        tbLevel5,
        tbEdit,
        tbViewer,
        tbCount
    };

    // The popup menu's items, in their order (separators included).
    enum TMenuItem
    {
        miRotateCW,
        miRotateCCW,
        miSeparator1,
        miMagnifier,
        miLevel1,
        miLevel2,
        miLevel3,
        miLevel4,
        miLevel5,
        miSeparator2,
        miEdit,
        miSyncViewer,
        miShowInBrowser,
        miSeparator3,
        miTogglePath,
        miToggleToolbar,
        miCount
    };

    static constexpr int FullImageLimit = 1000; // both sides below it: loaded in full at once
    static constexpr int ToolbarHeight = 35;
    static constexpr int MagnifierMinPower = 25;
    static constexpr int MagnifierMaxPower = 400;
    static constexpr std::array<int, 5> MagnifierLevels{25, 50, 100, 200, 300};
    static constexpr int MagnifierMinSize = 128;
    static constexpr int MagnifierDelayMs = 100;
    static constexpr int MessageLeft = 5;
    static constexpr int MessageTop = 5;
    // Written on the picture of a movie row when no movie backend is installed.
    static constexpr const char *NoMovieBackendMessage = "Qt Multimedia's FFmpeg backend is required";

    explicit brxTDBImage(QWidget *AParent = nullptr);
    ~brxTDBImage() override;

    // ---- properties ----
    brxTDataSource *DataSource() const { return FDataLink.DataSource(); }
    void SetDataSource(brxTDataSource *ASource) { FDataLink.SetDataSource(ASource); }
    QString DataField() const { return FDataLink.FieldName(); }
    void SetDataField(const QString &AField) { FDataLink.SetFieldName(AField); }
    bool Autoload() const { return FAutoload; }
    void SetAutoload(bool AValue) { FAutoload = AValue; }
    int Delay() const { return FDelay; }
    void SetDelay(int AValue);
    int RotationOffset() const { return FRotationOffset; }
    // Only stores the offset; RotateCW and RotateCCW also reload.
    void SetRotationOffset(int AValue) { FRotationOffset = AValue; }
    bool AllowToolbar() const { return FAllowToolbar; }
    void SetAllowToolbar(bool AValue);
    bool ShowToolbar() const { return FShowToolbar; }
    void SetShowToolbar(bool AValue);
    bool HideViewerButton() const { return FHideViewerButton; }
    void SetHideViewerButton(bool AValue);
    bool ShowBrowserItemInMenu() const { return FShowBrowserItemInMenu; }
    void SetShowBrowserItemInMenu(bool AValue);
    bool ShowPath() const;
    void SetShowPath(bool AValue);
    BRXTsSkinManager *SkinManager() const { return FSkinLink.Get(); }
    void SetSkinManager(BRXTsSkinManager *AManager);
    brxTHistogramReadout *Histogram() const { return FHistogram; }
    void SetHistogram(brxTHistogramReadout *AHistogram) { FHistogram = AHistogram; }

    // Set by the owners.
    bool FEditorUseAssociated = true;
    QString FEditorJPGAppCommandLine;
    QString FEditorNEFAppCommandLine;
    QString FEditorCR2AppCommandLine;
    // The four editor fields from the settings, which every image view of the program shares.
    void ApplyEditorSettings(const TSettings &ASettings);

    // ---- operations ----
    // After the owner has set the view up: the panel takes the edit background colour.
    void Loaded();
    // Forgets the row last drawn and draws the current row again.
    void ReDraw();
    // Loads the full image or the movie of the current row.
    void Reload();
    void RotateCW();
    void RotateCCW();
    int MagnifierPower() const { return FMagnifierPower; }
    // Invokable: the actions reach the browser's magnifier by name.
    Q_INVOKABLE void SetMagnifierPower(int AValue);
    Q_INVOKABLE bool MagnifierShow() const { return FMagnifierShow; }
    Q_INVOKABLE void SetMagnifierShow(bool AValue);
    // The wheel: the power grows by 4 % for a positive delta and shrinks by 4 % otherwise,
    // within 25..400.
    void MouseWheel(int AWheelDelta);
    // Opens the current file in the editor.
    void EditImage();
    int Mode() const;

    // ---- parts, for owners and tests ----
    TImgView32 *Image() const { return FImage; }
    BRXGR32ImageViewSession *PathLayer() const { return FPathLayer; }
    brxTMagnifierLayer *Magnifier() const { return FMagnifier; }
    int MagnifierWidth() const { return FMagnifierWidth; }
    int MagnifierHeight() const { return FMagnifierHeight; }
    const TLayerSelection &Selection() const { return FSelection; }
    brxTMoviePanel *MoviePanel() const { return FMoviePanel; }
    TsPanel *LoadingPanel() const { return FLoadingPanel; }
    TsPanel *Toolbar() const { return FToolbar; }
    TsButton *ToolButton(TToolButton AButton) const { return FToolButtons[AButton]; }
    QMenu *PopupMenu() const { return FPopupMenu; }
    QAction *MenuItem(TMenuItem AItem) const { return FMenuItems[AItem]; }
    brxTFullImageLoader &Loader() { return FLoader; }
    QTimer &LoadTimer() { return FLoadTimer; }
    // The text written on the picture instead of it (NoMovieBackendMessage), or empty.
    QString ImageMessage() const { return FImageMessage; }

    // brxTSkinClient: the view draws itself again in the new colours.
    void AfterSkinChange() override;

Q_SIGNALS:
    // "Viewer" and "Sync to Viewer".
    void OnShowViewer(QObject *ASender);
    // A full image or a movie starts loading.
    void OnImageChanged(QObject *ASender);
    // "Show in Browser", with the row's folder and file name.
    void OnShowInBrowser(QObject *ASender, const QString &APath, const QString &AFileName);
    // The mouse moved over the picture (view coordinates, the layer under the mouse).
    void OnMouseMoveExt(QObject *ASender, TShiftState AShift, int AX, int AY, TCustomLayer *ALayer);

private:
    void CreateToolbar();
    void CreatePopupMenu();
    void DataChange();
    void UpdateEnabling();
    void SetRotateButtonsEnabled(bool AEnabled);
    BRXTsSkinManager *ActiveSkinManager() const;
    QColor EditBackground() const;
    QColor PanelColor() const;
    void SetPanelColor(const QColor &AColor);
    bool HasRow() const;
    QVariant RowValue(const QString &AField) const;
    QString CurrentFullPath() const;
    void SetMode(TViewMode AMode);
    // Shows a picture (or, for a null one, the fill colour at the view's size).
    void ShowBitmap(const QImage &ABitmap);
    void FillImage(const QColor &AColor);
    // The stored preview, turned by the offset; false when there is none to show.
    bool ShowPreview();
    void ShowImageMessage(const QString &AText);
    void ImagePaintStage(TBitmap32 *ABuffer, int AStageNum);

    void LoaderLoaded(quint64 ATask, const QString &AFullPath, const QImage &ABitmap);
    void LoaderFailed(quint64 ATask, const QString &AFullPath);
    void LoaderEnded(quint64 ATask);
    bool IsAwaited(quint64 ATask, const QString &AFullPath) const;

    void SetMagnifierHalfSizes(const QImage &ABitmap);
    void MagnifierResizing(const TFloatRect &AOld, TFloatRect &ANew, TRubberbandLayer::TDragState AState,
                           TShiftState AShift);
    void ImageMouseDown(Qt::MouseButton AButton, TShiftState AShift, int AX, int AY, TCustomLayer *ALayer);
    void ImageMouseMove(TShiftState AShift, int AX, int AY, TCustomLayer *ALayer);
    void ImageMouseLeave();
    void ShowPixel(int AX, int AY, TCustomLayer *ALayer);
    void ClickRotate(bool AClockwise);
    void ShowMagnifierLevel(int ALevel);

    brxTFieldDataLink FDataLink;
    brxTSkinManagerLink FSkinLink{this};
    brxTHistogramReadout *FHistogram = nullptr;
    bool FAutoload = false;
    int FDelay = 1000;
    int FRotationOffset = 0;
    bool FAllowToolbar = true;
    bool FShowToolbar = false;
    bool FHideViewerButton = false;
    bool FShowBrowserItemInMenu = false;

    int FLastID = -1;
    double FLastRecMod = -1.0;
    bool FMagnifierShow = false;
    int FMagnifierPower = 0;
    int FMagnifierWidth = 0;
    int FMagnifierHeight = 0;
    int FMouseLeft = 0;
    int FMouseTop = 0;
    quint64 FMacroTask = 0; // the load whose answer is awaited; 0: none
    QString FImageMessage;

    TsPanel *FToolbar = nullptr;
    TsButton *FToolButtons[tbCount] = {};
    QMenu *FPopupMenu = nullptr;
    QAction *FMenuItems[miCount] = {};
    QStackedLayout *FStack = nullptr;
    TImgView32 *FImage = nullptr;
    BRXGR32ImageViewSession *FPathLayer = nullptr;
    brxTMagnifierLayer *FMagnifier = nullptr;
    TLayerSelection FSelection;
    brxTMoviePanel *FMoviePanel = nullptr;
    TsPanel *FLoadingPanel = nullptr;
    QTimer FLoadTimer;
    QTimer FMagnifierTimer;
    brxTFullImageLoader FLoader;
};

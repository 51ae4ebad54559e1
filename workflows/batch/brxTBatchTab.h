#pragma once

#include "workflows/batch/brxTBatchHost.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QScrollArea;
class TsButton;
class TsCheckBox;
class TsEdit;
class brxTBatchShooting;
class brxTCollapsibleContainer;
class brxTDBGrid;
class brxTMainForm;
class brxTPropertyValues;

// The batch tab of the main window: in the scroll box sbBatch, the folding sections
// "Active" (the results list), "BatchID" (entry, Activate, Clear, Auto, Source...), "Data"
// (search and the grid of the batch data) and the thumbnails of the batch's folder. Its
// controls run batch shooting; the main window creates the tab into its tab page and
// forwards the batch tab's part of brxTBatchHost to it (EnteredBatchID,
// SetEnteredBatchID, ClearBatchSearchText, FocusBatchControl). At start the main window
// runs InitBatchResults on the shooting, as the results list is the tab's.
class brxTBatchTab : public QWidget
{
    Q_OBJECT

public:
    // The most the user may type; ids set by the program (up to the 255 characters a
    // stored id holds) are kept whole.
    static constexpr int BatchIDMaxLength = 50;
    // Below the thumbnails section, so the last section can always be scrolled into view.
    static constexpr int ScrollMargin = 10;

    // AEditorHost: the window the batch editor docks to when "Source..." opens it.
    brxTBatchTab(brxTBatchShooting &AShooting, brxTMainForm *AEditorHost, QWidget *AParent = nullptr);
    ~brxTBatchTab() override;

    // The batch tab's part of brxTBatchHost.
    QString EnteredBatchID() const;
    void SetEnteredBatchID(const QString &AText);
    void ClearBatchSearchText();
    void FocusBatchControl(brxTBatchHost::TFocus AControl);

    // Where the thumbnail strip of the batch's folder goes (inside ccBatchImages).
    QWidget *ImagesHost() const { return pnlBatchImages; }

    // Handlers, public so that the main window's actions and tests can run them.
    void btnBatchActivateClick();
    void btnBatchSourceClick();
    void cbShootAfterBatchActivateClick();
    // The vertical scroll range of sbBatch follows the bottom of ccBatchImages.
    void ccBatchCollapseChanged();

    QScrollArea *sbBatch = nullptr;
    brxTCollapsibleContainer *ccBatchActive = nullptr;
    brxTCollapsibleContainer *ccBatchBatchID = nullptr;
    brxTCollapsibleContainer *ccBatchData = nullptr;
    brxTCollapsibleContainer *ccBatchImages = nullptr;
    brxTPropertyValues *pvBatchResults = nullptr;
    TsEdit *edtEnterBatchID = nullptr;
    TsButton *btnBatchActivate = nullptr;
    TsButton *btnBatchClear = nullptr;
    TsCheckBox *cbShootAfterBatchActivate = nullptr;
    TsButton *btnBatchSource = nullptr;
    TsEdit *edtBatchSearch = nullptr;
    TsButton *btnClearFilter = nullptr;
    brxTDBGrid *grdSetup = nullptr;
    QWidget *pnlBatchImages = nullptr;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    struct TSection
    {
        brxTCollapsibleContainer *FContainer;
        QWidget *FContent;
    };

    brxTCollapsibleContainer *AddSection(QWidget *AScrolled, const char *AName, const char *ATitle,
                                         QWidget *AContent, std::size_t AIndex);
    QWidget *BuildActive();
    QWidget *BuildBatchID();
    QWidget *BuildData();
    QWidget *BuildImages();
    void ConnectHandlers();
    static void PlaceContent(const TSection &ASection);

    brxTBatchShooting &FShooting;
    QPointer<brxTMainForm> FEditorHost;
    QWidget *FScrolled = nullptr; // the scroll box's content
    std::array<TSection, 4> FSections{};
};

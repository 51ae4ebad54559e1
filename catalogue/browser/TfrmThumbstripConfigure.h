#pragma once

#include "foundation/forms/brxTForm.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QListWidget;
class TsButton;
class TsCheckBox;
class brxTDBThumbStrip;
class brxTMainForm;
class brxTThumbnailController;

// "Configure Thumbstrip": which items each cell of a thumbnail strip shows, in which order,
// and which kinds of files the strip lists. The left list ("Display") holds the items shown,
// the right one ("Available") every keyword of the strip; both show the keywords in the
// user's language, while the field list handed back keeps them in English. Every change of
// the display list reaches the strip at once, so it shows the new layout while the window is
// still open; the file types are read back only once the window has closed. The display
// list never stays empty after a user action.
//
// Each opener creates it with CreateThumbstripConfigure, gives it its stored field list and
// filter, shows it modally, stores GetCompiledText and GetExtFilter and frees it.
class TfrmThumbstripConfigure : public brxTForm
{
    Q_OBJECT

public:
    explicit TfrmThumbstripConfigure(QWidget *AOwner = nullptr);
    ~TfrmThumbstripConfigure() override;

    // The stored field list (English keywords joined by ","), shown translated.
    void SetCompiledText(const QString &AValue);
    // Compiles the display list and returns it as the stored field list.
    QString GetCompiledText();
    // Ticks the boxes of a filter text; an empty text counts as "ALL"; a text that is none
    // of the filter texts leaves the boxes as they are.
    void SetExtFilter(const QString &AValue);
    QString GetExtFilter() const;

    // The strip that follows every change (not owned; may be none).
    QPointer<brxTDBThumbStrip> FThumbstrip;
    QString FCompiledTextStr;
    // The opener's controller (not owned); kept for the opener, not used here.
    QPointer<brxTThumbnailController> FController;

    // The user's actions.
    void btnAddClick();
    void btnRemoveClick();
    void btnUpClick();
    void btnDownClick();
    void btnClearClick();

    // The height of a list row at a monitor's pixels per inch.
    static int ItemHeightFor(int APixelsPerInch);
    int ItemHeight() const { return FItemHeight; }

    TsCheckBox *cbExtJPG;
    TsCheckBox *cbExtRAW;
    TsCheckBox *cbExtMOV;
    QListWidget *lbDisplay;
    QListWidget *lbAvailable;
    TsButton *btnAdd;
    TsButton *btnRemove;
    TsButton *btnUp;
    TsButton *btnDown;
    TsButton *btnClear;
    TsButton *btnClose;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;

private:
    void FillAvailable();
    void AppendDisplay(const QString &AText);
    void AddAvailable();
    void SelectFirstAvailableAndAdd();
    void Exchange(int AFrom, int ATo);
    void Compile();

    int FItemHeight = 16;
};

// Creates the window for a strip (none: no strip follows), owned by AOwner, with AOwner's
// settings key and magnetic docking to it, and keeps it as the global window until freed.
std::unique_ptr<TfrmThumbstripConfigure> CreateThumbstripConfigure(brxTMainForm *AOwner, brxTDBThumbStrip *AStrip);
// The window while it exists; null otherwise.
TfrmThumbstripConfigure *frmThumbstripConfigure();

#pragma once

#include "foundation/skin/brxTSkinClient.h"

#include <QListWidget>
#include <QPointer>
#include <QSize>

class BRXTsSkinManager;
class brxTThemeFile;

// The grid of themes in the skin folder, one thumbnail per theme (no entry for running
// without a theme). Choosing a theme makes it the skin manager's skin at once; after every
// skin change the grid marks the theme in use.
class TsSkinSelector : public QListWidget, public brxTSkinClient
{
    Q_OBJECT

public:
    static constexpr int Columns = 11;
    static constexpr int Rows = 8;
    static constexpr QSize ThumbnailSize{64, 40};

    explicit TsSkinSelector(QWidget *AParent = nullptr);
    ~TsSkinSelector() override;

    BRXTsSkinManager *SkinManager() const { return FSkinManager; }
    // Registers with the manager (and unregisters from the previous one) and lists its themes.
    void SetSkinManager(BRXTsSkinManager *AManager);

    // Lists the skin folder's themes again and marks the one in use.
    void Reload();
    // Marks the theme in use without choosing it again.
    void SelectCurrentSkin();
    void AfterSkinChange() override;

    // A small picture of the theme's window, edit, button, selection and text colours.
    static QPixmap RenderThumbnail(const brxTThemeFile &ATheme, QSize ASize);

    QSize sizeHint() const override;

private:
    void ThemeChosen(QListWidgetItem *AItem);
    static QSize CellSize();

    QPointer<BRXTsSkinManager> FSkinManager;
    bool FSelecting = false;
};

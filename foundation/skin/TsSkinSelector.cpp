/*
 * Shows the skin manager's themes as painted thumbnails and keeps the marked entry in step with
 * the manager's skin. A change of the current item reaches ThemeChosen, which sets the skin by the
 * entry's text; AfterSkinChange runs the other way and only moves the mark. FSelecting separates
 * the two directions: while it is set, a new current item is the grid's own doing and chooses no
 * theme. The item text doubles as the key for finding a theme, so it must stay the plain theme
 * name.
 */
#include "foundation/skin/TsSkinSelector.h"

#include "foundation/skin/BRXTsSkinManager.h"

#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

TsSkinSelector::TsSkinSelector(QWidget *AParent) : QListWidget(AParent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(ThumbnailSize);
    setGridSize(CellSize());
    setTextElideMode(Qt::ElideRight);
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *AItem) { ThemeChosen(AItem); });
}

TsSkinSelector::~TsSkinSelector()
{
    // The QPointer reads as null once the manager is destroyed, so either object may go first.
    if (FSkinManager)
        FSkinManager->UnRegisterClient(this);
}

QSize TsSkinSelector::CellSize()
{
    return QSize(ThumbnailSize.width() + 24, ThumbnailSize.height() + 24);
}

void TsSkinSelector::SetSkinManager(BRXTsSkinManager *AManager)
{
    if (FSkinManager == AManager)
        return;
    if (FSkinManager)
        FSkinManager->UnRegisterClient(this);
    FSkinManager = AManager;
    if (FSkinManager)
        FSkinManager->RegisterClient(this);
    Reload();
}

void TsSkinSelector::Reload()
{
    // Clearing and filling the list can move the current item, which would otherwise apply a
    // theme. The previous flag value is put back afterwards, so a nested call does not lift the
    // guard early.
    const bool selecting = std::exchange(FSelecting, true);
    clear();
    if (FSkinManager) {
        for (const brxTThemeFile &theme : FSkinManager->LoadThemes()) {
            auto *item = new QListWidgetItem(QIcon(RenderThumbnail(theme, ThumbnailSize)), theme.Name(), this);
            item->setToolTip(theme.Description().isEmpty() ? theme.Name() : theme.Description());
        }
    }
    FSelecting = selecting;
    SelectCurrentSkin();
}

void TsSkinSelector::SelectCurrentSkin()
{
    const bool selecting = std::exchange(FSelecting, true);
    const QString current = FSkinManager ? FSkinManager->SkinName() : QString();
    // A skin name that is not in the list removes the mark; among entries of equal name the first
    // one is marked.
    const QList<QListWidgetItem *> found = findItems(current, Qt::MatchExactly);
    setCurrentItem(found.isEmpty() ? nullptr : found.first());
    FSelecting = selecting;
}

void TsSkinSelector::AfterSkinChange()
{
    SelectCurrentSkin();
}

void TsSkinSelector::ThemeChosen(QListWidgetItem *AItem)
{
    // The item is null when the list is cleared or the mark is removed.
    if (FSelecting || !AItem || !FSkinManager)
        return;
    FSkinManager->SetSkinName(AItem->text());
    // A refused theme leaves the skin as it was: show that one as chosen.
    if (FSkinManager->SkinName() != AItem->text())
        SelectCurrentSkin();
}

QPixmap TsSkinSelector::RenderThumbnail(const brxTThemeFile &ATheme, QSize ASize)
{
    // These are the theme file's own colours, without the manager's shift, so thumbnails do not
    // change with the bars.
    const brxTSkinPalette &palette = ATheme.Palette();
    const auto color = [&palette](brxTPaletteColor AName) { return delphi::ColorToQColor(palette[AName]); };
    const brxTSkinSectionColors form = ATheme.Sections().value(QStringLiteral("FORM"));
    const int w = ASize.width();
    const int h = ASize.height();

    QPixmap pixmap(ASize);
    pixmap.fill(delphi::ColorToQColor(form.Color));
    QPainter painter(&pixmap);
    painter.fillRect(QRect(0, 0, w, h / 6), color(brxTPaletteColor::pcBorder));
    // A caption line, an edit with a line of text, a selected row and a button.
    painter.fillRect(QRect(w / 12, h / 4, w / 3, h / 14 + 1), color(brxTPaletteColor::pcLabelText));
    const QRect edit(w / 12, h * 2 / 5, w * 5 / 6, h / 4);
    painter.fillRect(edit, color(brxTPaletteColor::pcEditBG));
    painter.fillRect(QRect(edit.left() + 3, edit.center().y() - 1, edit.width() / 2, 2), color(brxTPaletteColor::pcEditText));
    // QRect::bottom() is the last row inside, hence the + 1. At 64 x 40 the edit covers rows 16 to
    // 25 and the selected row 23 to 25.
    painter.fillRect(QRect(edit.left(), edit.bottom() - edit.height() / 3 + 1, edit.width(), edit.height() / 3),
                     color(brxTPaletteColor::pcSelectionBG_Focused));
    painter.setPen(color(brxTPaletteColor::pcBorder));
    // A one-pixel pen draws one pixel beyond the given width and height, so the outline is shrunk
    // to stay inside.
    painter.drawRect(edit.adjusted(0, 0, -1, -1));
    const QRect button(w / 2, h * 3 / 4, w * 5 / 12, h / 6);
    painter.fillRect(button, color(brxTPaletteColor::pcButtonBG));
    painter.drawRect(button.adjusted(0, 0, -1, -1));
    painter.setPen(delphi::ColorToQColor(form.Color).darker(150));
    painter.drawRect(QRect(QPoint(0, 0), ASize).adjusted(0, 0, -1, -1));
    return pixmap;
}

QSize TsSkinSelector::sizeHint() const
{
    const QSize cell = CellSize();
    // Room for the scroll bar is added to the width, so that its appearance does not push out a
    // column. A cell is 88 x 64, which makes the grid itself 968 x 512.
    const int frame = 2 * frameWidth() + 4;
    return QSize(Columns * cell.width() + frame + verticalScrollBar()->sizeHint().width(), Rows * cell.height() + frame);
}

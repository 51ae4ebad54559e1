#pragma once

#include "foundation/delphi/DelphiColor.h"

#include <QFont>
#include <QString>
#include <QTableWidget>

#include <vector>

// Font styles of a cell, as a set.
enum brxTFontStyle
{
    fsBold = 0x1,
    fsItalic = 0x2,
    fsUnderline = 0x4,
};
Q_DECLARE_FLAGS(brxTFontStyles, brxTFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(brxTFontStyles)

// One cell of a property grid: text, colour, font style and alignment.
struct brxTPropertyValueItemText
{
    brxTFontStyles Styles;
    Qt::Alignment Alignment = Qt::AlignLeft;
    QString Text;
    delphi::TColor Color = 0;
};

// One row: a property and its value.
class brxTPropertyValueItem
{
public:
    brxTPropertyValueItemText &Prop() { return FProp; }
    const brxTPropertyValueItemText &Prop() const { return FProp; }
    brxTPropertyValueItemText &Val() { return FVal; }
    const brxTPropertyValueItemText &Val() const { return FVal; }

private:
    brxTPropertyValueItemText FVal;
    brxTPropertyValueItemText FProp;
};

// A two-column grid of property and value texts (metadata of an image, the data of a
// batch), drawn by itself in the skin's edit colours: each cell in its own colour, font
// style and alignment, on one line, cut with an ellipsis when too long. The owner adds the
// rows, then sets the row count to ItemCount. Nothing is drawn while no skin manager
// exists.
class brxTPropertyValues : public QTableWidget
{
    Q_OBJECT

public:
    explicit brxTPropertyValues(QWidget *AParent = nullptr);
    ~brxTPropertyValues() override;

    void AddItem(const QString &AProperty, const QString &AValue, brxTFontStyles APropertyStyle,
                 brxTFontStyles AValueStyles, Qt::Alignment APropertyAlignment, Qt::Alignment AValueAlignment,
                 delphi::TColor APropColor, delphi::TColor AValColor);
    // The value of the first row whose property is AProp, letter case ignored; nothing
    // when no row has it.
    void UpdateValuebyProp(const QString &AProp, const QString &AText);
    // Recolours every property and every value cell.
    void UpdateColors(delphi::TColor APropColor, delphi::TColor AValColor);
    // Gives the value column the width the property column leaves (less a scroll bar's
    // width when the vertical scroll bar shows). Runs after every resize.
    void AdjustValsColumnWidth();
    // Sizes column AColumn to its widest text (property texts for 0, value texts for 1)
    // in the cells' font, at most AMax (the scan stops at the first wider text), at least
    // AMin, plus the grid line width and 15.
    void AutoSizeGridColumn(int AColumn, int AMin, int AMax);

    int ItemCount() const { return static_cast<int>(FItems.size()); }
    const brxTPropertyValueItem *Item(int ARow) const;

    bool ShowVertGridLine() const { return FShowVertGridLine; }
    void SetShowVertGridLine(bool AShow);
    int FontSize() const { return FFontSize; }
    void SetFontSize(int APoints);
    int RowHeight() const { return FRowHeight; }
    void SetRowHeight(int APixels);

    // The font a cell's text is drawn in.
    QFont CellFont(const brxTPropertyValueItemText &ACell) const;

    static constexpr int GridLineWidth = 1;
    static constexpr int ScrollBarAllowance = 16;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    std::vector<brxTPropertyValueItem> FItems;
    bool FShowVertGridLine = false;
    int FFontSize = 10;
    int FRowHeight = 18;
    bool FCreating = true;
};

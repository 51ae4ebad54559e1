#pragma once

#include "foundation/delphi/DelphiColor.h"

#include <QFlags>
#include <QStyle>

class QWidget;

// How an owner-drawn row is drawn: selected, disabled, both or neither.
enum TBRXDrawStateFlag
{
    dsSelected = 0x1,
    dsDisabled = 0x2,
};
Q_DECLARE_FLAGS(TBRXDrawState, TBRXDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TBRXDrawState)

// Background, row and text colour of one row of an owner-drawn list or grid.
struct brxTGridListColors
{
    delphi::TColor EditBG = 0;
    delphi::TColor Row = 0;
    delphi::TColor Text = 0;

    bool operator==(const brxTGridListColors &) const = default;
};

// The handful of interface colours the program's own drawing uses, taken from the active
// theme of the default skin manager, or from the desktop's colours while no theme is
// active. Owner-drawn grids, the own widgets, the thumbnail strip and the image browser
// read the fields after UpdateColors.
class brxTColorProfile
{
public:
    delphi::TColor FColSelectionBG = 0;
    delphi::TColor FColSelectionText = 0;
    delphi::TColor FColEditBG = 0;
    delphi::TColor FColRowBGEven = 0;
    delphi::TColor FColRowBGOdd = 0;
    delphi::TColor FColRowTextEven = 0;
    delphi::TColor FColRowTextOdd = 0;
    delphi::TColor FColMain = 0;
    delphi::TColor FColTextEnabled = 0;
    delphi::TColor FColTextDisabled = 0;
    delphi::TColor FColBorder = 0;
    delphi::TColor FColEditBGInverted = 0;

    // Fills the fields from the default skin manager's theme; without an active theme the
    // desktop's colours (highlight, window, window text, grey text) are taken and FColMain
    // and FColEditBGInverted keep their values. Does nothing while no skin manager exists.
    void UpdateColors();

    // Colours of row AIndex (odd and even rows differ) in the given state; runs
    // UpdateColors first.
    brxTGridListColors CalcGridListColors(int AIndex, TBRXDrawState AState);

    // Label text colour: the theme's label colour, or, for a disabled control, that colour
    // faded 60 % into the main colour. Without an active theme the profile's enabled and
    // disabled text colours. AParent is not used.
    delphi::TColor CalcLabelColors(const QWidget *AParent, bool AEnabled) const;

    // Mixes C1 and C2 with a = Trunc(F x 255): each of red, green and blue is
    // (C1 x a + C2 x (255 - a)) div 256; the high byte is C1's. So F = 1 gives 255/256 of
    // C1 (rounded down) and F = 0 gives 255/256 of C2.
    static delphi::TColor BlendColors(delphi::TColor C1, delphi::TColor C2, double F);

    // The draw state of an item view's style state: selected, and disabled when not enabled.
    static TBRXDrawState DrawStateFromOwnerDrawState(QStyle::State AState);
};

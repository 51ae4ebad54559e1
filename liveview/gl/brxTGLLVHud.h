#pragma once

#include "foundation/delphi/DelphiColor.h"

#include <QFont>
#include <QString>

class QPainter;
class QSize;

// The GPU display's message in the viewer: a band across the top of the viewer in the
// back colour (with its opacity) and the text centred in it. Hidden while the text is
// empty.
class brxTGLLVHud
{
public:
    static constexpr int TitleHeight = 80;
    static constexpr int Spacing = 1;

    QString Text() const { return FText; }
    void SetText(const QString &AText) { FText = AText; }
    bool Visible() const { return !FText.isEmpty(); }
    void SetTextColor(delphi::TColor AColor) { FTextColor = AColor; }
    void SetBackColor(delphi::TColor AColor, float AOpacity)
    {
        FBackColor = AColor;
        FBackOpacity = AOpacity;
    }
    void SetFont(const QString &AName, int APointSize);
    const QFont &Font() const { return FFont; }
    // The band's width follows the viewer's.
    void SetViewerWidth(int AWidth) { FViewerWidth = AWidth; }

    // The band: full viewer width, at least TitleHeight high, taller when the text is.
    int BandHeight() const;
    void Paint(QPainter &APainter) const;

private:
    QString FText;
    delphi::TColor FTextColor = 0;
    delphi::TColor FBackColor = 0;
    float FBackOpacity = 0;
    QFont FFont;
    int FViewerWidth = 0;
};

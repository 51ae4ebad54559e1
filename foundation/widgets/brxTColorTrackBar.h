#pragma once

#include "foundation/delphi/DelphiColor.h"
#include "foundation/widgets/brxTTrackBarPanel.h"

#include <QImage>
#include <QPixmap>
#include <QRect>

#include <functional>

class QPainter;

// A titled track bar over a colour gradient that picks a colour: 70 % of the width is a
// hue band starting at a light red ($5353FF), the rest a grey ramp from black towards
// white; while a theme is active the gradient is turned to the theme's hue. The header
// button shows the selected colour and resets it to the default; a right click on it makes
// the selected colour the default.
//
// Setting SelectedColor moves the bar to the nearest column of the gradient (greys only to
// the grey ramp); the bar's position then gives the selected colour, the gradient's colour
// under it. Dragging reports the first change at once and the latest once more when
// FloodInterval ms have passed, as the value track bar does; a colour set by the program
// is reported at once.
class brxTColorTrackBar : public brxTTrackBarPanel
{
    Q_OBJECT

public:
    using brxTColorTrackBarSelectedEvent = std::function<void(QObject *ASender, int APosition, delphi::TColor AColor)>;

    static constexpr delphi::TColor HueBandStart = 0x005353FF;

    explicit brxTColorTrackBar(QWidget *AParent = nullptr);

    delphi::TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(delphi::TColor AColor);
    delphi::TColor DefaultColor() const { return FDefaultColor; }
    void SetDefaultColor(delphi::TColor AColor) { FDefaultColor = AColor; }
    bool ButtonAsDefault() const { return FButtonAsDefault; }
    void SetButtonAsDefault(bool AOn) { FButtonAsDefault = AOn; }

    bool ShowColorIndicator() const { return FShowColorIndicator; }
    void SetShowColorIndicator(bool AShow);
    Qt::Alignment ColorIndicatorAlignment() const { return HeaderButtonAlignment(); }
    void SetColorIndicatorAlignment(Qt::Alignment AAlignment) { SetHeaderButtonAlignment(AAlignment); }
    bool ColorIndicatorShowHintEx() const { return FColorIndicatorShowHintEx; }
    void SetColorIndicatorShowHintEx(bool AShow);
    QString ColorIndicatorHintEx() const { return FColorIndicatorHintEx; }
    void SetColorIndicatorHintEx(const QString &AHint);

    int GradientBaseHeight() const { return FGradientBaseHeight; }
    void SetGradientBaseHeight(int AHeight);

    QString TitleText() const { return FTitleText; }
    void SetTitleText(const QString &AText);
    Qt::Alignment TitleTextAlignment() const { return FTitleTextAlignment; }
    void SetTitleTextAlignment(Qt::Alignment AAlignment);

    void SetOnSelected(brxTColorTrackBarSelectedEvent AEvent) { FOnSelected = std::move(AEvent); }
    void SetOnIndicatorClick(std::function<void(QObject *ASender)> AEvent) { FOnIndicatorClick = std::move(AEvent); }

    // The gradient as last built (null when the bar is narrower than its thumb) and where
    // it is drawn.
    const QImage &Gradient() const { return FBmp; }
    QRect GradientRect() const;
    // The indicator's glyph, filled with the selected colour.
    const QPixmap &IndicatorGlyph() const { return FHeaderResetButtonGlyph; }

protected:
    void HeaderButtonClicked() override;
    void HeaderButtonRightPressed() override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void RebuildGradient();
    void PaintGradient(QPainter &ACanvas);
    // The column of the gradient nearest AColor, -1 when none qualifies.
    int NearestColumn(delphi::TColor AColor) const;
    void MoveBarToColor(bool AReport);
    void BarChanged(int APosition);
    void SelectPosition(int APosition);
    void FloodTick() override;
    void UpdateGlyph();

    QPixmap FHeaderResetButtonGlyph;
    delphi::TColor FSelectedColor = 0x000000FF;
    QString FTitleText = QStringLiteral("ColorTrackbar");
    Qt::Alignment FTitleTextAlignment = Qt::AlignHCenter;
    int FGradientHeight = 3;
    QImage FBmp;
    brxTColorTrackBarSelectedEvent FOnSelected;
    bool FShowColorIndicator = true;
    bool FColorIndicatorShowHintEx = false;
    QString FColorIndicatorHintEx;
    std::function<void(QObject *)> FOnIndicatorClick;
    int FGradientBaseHeight = 3;
    delphi::TColor FDefaultColor = 0x000000FF;
    bool FButtonAsDefault = true;
    bool FSettingColor = false;
    int FLastGradientWidth = -1;
};

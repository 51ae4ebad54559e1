#pragma once

#include "foundation/widgets/brxTTrackBarPanel.h"


#include <functional>

// A titled track bar for a value in a range (opacities, thresholds, grid sizes, focus
// steps). The title shows the value through a template; the header button resets the
// value to a default, and a right click on it makes the current value the default.
//
// The bar has Gradations steps per two value units. Moving it reports OnSelected; while
// flood protection is on, the first change of a burst is reported at once and the latest
// once more when FloodInterval ms have passed, so a drag reports about once per interval
// and always ends on the last value.
class brxTTrackBar : public brxTTrackBarPanel
{
    Q_OBJECT

public:
    using brxTTrackBarSelectedEvent2 = std::function<void(QObject *ASender, float AVal, float AValPerc)>;
    using brxTTrackBarGetTitleText = std::function<void(QObject *ASender, float AVal, float AValPerc, QString &AText)>;

    explicit brxTTrackBar(QWidget *AParent = nullptr);

    float Val() const { return FVal; }
    // Moves the bar to the position nearest AValue, after which Val is that position's
    // value. When the bar is there already, OnSelected is raised at once (unless events
    // are suppressed).
    void SetVal(float AValue);
    float ValPerc() const { return FValPerc; }

    float MinVal() const { return FMinVal; }
    // Refused unless below MaxVal.
    void SetMinVal(float AValue);
    float MaxVal() const { return FMaxVal; }
    // Refused unless above MinVal.
    void SetMaxVal(float AValue);
    int Gradations() const { return FGradations; }
    // 0 is taken as 1.
    void SetGradations(int AValue);

    QString NumberFormat() const { return FNumberFormat; }
    void SetNumberFormat(const QString &AFormat);
    // "%s" stands for the value, or for the percentage when the template holds "%%"
    // (which shows as "%").
    QString TitleText() const { return FTitleText; }
    void SetTitleText(const QString &AText);
    Qt::Alignment TitleTextAlignment() const { return FTitleTextAlignment; }
    void SetTitleTextAlignment(Qt::Alignment AAlignment);

    bool ShowButton() const { return FShowButton; }
    void SetShowButton(bool AShow);
    Qt::Alignment ButtonAlignment() const { return HeaderButtonAlignment(); }
    void SetButtonAlignment(Qt::Alignment AAlignment) { SetHeaderButtonAlignment(AAlignment); }
    QString ButtonHintEx() const { return FButtonHintEx; }
    void SetButtonHintEx(const QString &AHint);
    bool ButtonShowHintEx() const { return FButtonShowHintEx; }
    void SetButtonShowHintEx(bool AShow);

    bool FloodProtection() const { return FFloodProtection; }
    void SetFloodProtection(bool AOn);

    float DefaultVal() const { return FDefaultVal; }
    void SetDefaultVal(float AValue) { FDefaultVal = AValue; }
    bool ButtonAsDefault() const { return FButtonAsDefault; }
    void SetButtonAsDefault(bool AOn) { FButtonAsDefault = AOn; }
    bool AllowDefaultRightClick() const { return FAllowDefaultRightClick; }
    void SetAllowDefaultRightClick(bool AOn) { FAllowDefaultRightClick = AOn; }
    bool SuppressEvents() const { return FSuppressEvents; }
    void SetSuppressEvents(bool AOn) { FSuppressEvents = AOn; }

    void SetOnSelected(brxTTrackBarSelectedEvent2 AEvent) { FOnSelected = std::move(AEvent); }
    void SetOnButtonClick(std::function<void(QObject *ASender)> AEvent) { FOnButtonClick = std::move(AEvent); }
    void SetOnGetTitleText(brxTTrackBarGetTitleText AEvent) { FOnGetTitleText = std::move(AEvent); }

    // Refreshes the title and reports the value, by the flood rules.
    void UpdateUI() { ChangedValue(); }

    // The whole part of a value the bar reported. The value is computed in single
    // precision, which can land a hair below the whole number its position stands for
    // (6.9999995 for 7): that hair does not count.
    static int Whole(float AValue);

protected:
    void HeaderButtonClicked() override;
    void HeaderButtonRightPressed() override;

private:
    void UpdateRange();
    void PositionToValue();
    void BarChanged(int APosition);
    void ChangedValue();
    void FloodTick() override;
    void RefreshTitle();
    void Select();

    QString FTitleText = QStringLiteral("Val = %s");
    Qt::Alignment FTitleTextAlignment = Qt::AlignLeft;
    brxTTrackBarSelectedEvent2 FOnSelected;
    bool FShowButton = true;
    bool FButtonShowHintEx = false;
    QString FButtonHintEx;
    std::function<void(QObject *)> FOnButtonClick;
    float FMaxVal = 9.9f;
    float FMinVal = 0.0f;
    int FPosition = 0;
    int FGradations = 10;
    QString FNumberFormat = QStringLiteral("0.00");
    float FVal = 0.0f;
    float FValPerc = 0.0f;
    bool FButtonAsDefault = true;
    float FDefaultVal = 0.0f;
    bool FAllowDefaultRightClick = true;
    brxTTrackBarGetTitleText FOnGetTitleText;
    bool FFloodProtection = true;
    bool FSuppressEvents = false;
};

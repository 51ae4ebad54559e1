/*
 * Maps a float value onto the whole-number positions of a slider and back, and shows the result in
 * a title. A move of the bar runs through BarChanged, PositionToValue and ChangedValue, which
 * refreshes the title and raises FOnSelected, or leaves both to FloodTick while the flood timer
 * runs. The slider's position is the real state: FVal and FValPerc are derived from it, so a value
 * passed to SetVal is snapped to the nearest step.
 */
#include "foundation/widgets/brxTTrackBar.h"

#include "foundation/delphi/DelphiErrors.h"
#include "foundation/delphi/DelphiFormat.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/delphi/DelphiNumberText.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "foundation/widgets/TsTrackBar.h"

#include <algorithm>
#include <stdexcept>

brxTTrackBar::brxTTrackBar(QWidget *AParent) : brxTTrackBarPanel(AParent)
{
    connect(FTrackBar, &QSlider::valueChanged, this, [this](int APosition) { BarChanged(APosition); });
    FTrackBar->setSingleStep(1);
    // The range of the default values from the start, so the bar maps values before any
    // setting is made.
    UpdateRange();
    // A range change that leaves the position alone raises no valueChanged, so the title is filled
    // explicitly.
    RefreshTitle();
}

void brxTTrackBar::SetVal(float AValue)
{
    PositionToValue();
    const int minimum = FTrackBar->minimum();
    const int maximum = FTrackBar->maximum();
    const float ratio = (AValue - FMinVal) / (FMaxVal - FMinVal);
    // With the default range of 0 to 9.9 and positions 0 to 49, a value of 5 gives 24.75 and so
    // position 25, which reads back as about 5.05.
    const int position = static_cast<int>(delphi::Round(minimum + static_cast<float>(maximum - minimum) * ratio));
    if (position != FTrackBar->value())
        FTrackBar->setValue(position);
    else if (!FSuppressEvents)
        Select();
}

void brxTTrackBar::SetMinVal(float AValue)
{
    // Written as a negation so that NaN is refused too. To move the range from 0..9.9 to 20..30,
    // set the maximum first, or the new minimum is refused.
    if (!(AValue < FMaxVal))
        return;
    FMinVal = AValue;
    UpdateRange();
}

void brxTTrackBar::SetMaxVal(float AValue)
{
    if (!(AValue > FMinVal))
        return;
    FMaxVal = AValue;
    UpdateRange();
}

void brxTTrackBar::SetGradations(int AValue)
{
    FGradations = AValue == 0 ? 1 : AValue;
    UpdateRange();
}

void brxTTrackBar::SetNumberFormat(const QString &AFormat)
{
    FNumberFormat = AFormat;
    ChangedValue();
}

void brxTTrackBar::SetTitleText(const QString &AText)
{
    FTitleText = AText;
    FTitle->setText(AText);
    ChangedValue();
}

void brxTTrackBar::SetTitleTextAlignment(Qt::Alignment AAlignment)
{
    FTitleTextAlignment = AAlignment;
    SetTitleAlignment(AAlignment);
}

void brxTTrackBar::SetShowButton(bool AShow)
{
    FShowButton = AShow;
    FHeaderButton->setVisible(AShow);
}

void brxTTrackBar::SetButtonHintEx(const QString &AHint)
{
    FButtonHintEx = AHint;
    SetHeaderButtonHint(FButtonHintEx, FButtonShowHintEx);
}

void brxTTrackBar::SetButtonShowHintEx(bool AShow)
{
    FButtonShowHintEx = AShow;
    SetHeaderButtonHint(FButtonHintEx, FButtonShowHintEx);
}

void brxTTrackBar::SetFloodProtection(bool AOn)
{
    FFloodProtection = AOn;
    // Drops the pending FloodTick; a timer left running would hold back further changes until it
    // fired.
    if (!AOn)
        FFloodTimer.stop();
}

void brxTTrackBar::UpdateRange()
{
    PositionToValue();
    // The default 10 gradations give k = 5 positions per value unit, so 0 to 9.9 becomes 0 to 49
    // (49.5 truncated) with a page step of 5.
    const int k = static_cast<int>(delphi::Round(FGradations / 2.0));
    const int minimum = static_cast<int>(delphi::Trunc(static_cast<float>(k) * FMinVal));
    const int maximum = static_cast<int>(delphi::Trunc(static_cast<float>(k) * FMaxVal));
    FTrackBar->setRange(minimum, maximum);
    FTrackBar->setSingleStep(1);
    FTrackBar->setPageStep(std::max(1, static_cast<int>(delphi::Round((maximum - minimum) / 10.0))));
}

void brxTTrackBar::PositionToValue()
{
    const int minimum = FTrackBar->minimum();
    const int maximum = FTrackBar->maximum();
    // An empty range would divide by zero below, so value and percentage become 0.
    if (minimum == maximum) {
        FVal = 0.0f;
        FValPerc = 0.0f;
        return;
    }
    // Uses the fraction of the bar's travel rather than position / k, so the last position still
    // yields FMaxVal although the range was truncated: position 49 of 49 gives 9.9 and 100
    // percent.
    const float a = static_cast<float>(FTrackBar->value() - minimum) / static_cast<float>(maximum - minimum);
    FValPerc = a * 100.0f;
    FVal = FMinVal + a * (FMaxVal - FMinVal);
}

void brxTTrackBar::BarChanged(int APosition)
{
    PositionToValue();
    FPosition = APosition;
    ChangedValue();
}

void brxTTrackBar::ChangedValue()
{
    // A first change is reported at once and starts the timer. Changes that arrive while it runs
    // only update FVal, and FloodTick later reports the latest of them.
    if (!FFloodTimer.isActive()) {
        RefreshTitle();
        if (!FSuppressEvents)
            Select();
    }
    if (!FSuppressEvents && FFloodProtection && !FFloodTimer.isActive())
        FFloodTimer.start();
}

void brxTTrackBar::FloodTick()
{
    RefreshTitle();
    Select();
}

void brxTTrackBar::Select()
{
    if (FOnSelected)
        FOnSelected(this, FVal, FValPerc);
}

void brxTTrackBar::RefreshTitle()
{
    QString text;
    // A title handler replaces the template completely; its text is used as it is.
    if (FOnGetTitleText) {
        FOnGetTitleText(this, FVal, FValPerc, text);
        FTitle->setText(text);
        return;
    }
    // In a range of 0 to 10 at value 5, the template "Level %s%%" shows "Level 50.00%", while
    // "Level %s" shows "Level 5.00".
    const bool percent = FTitleText.contains(QLatin1String("%%"));
    try {
        const QString value = delphi::FormatFloat(FNumberFormat, percent ? FValPerc : FVal);
        text = delphi::Format(FTitleText, {value});
    } catch (const delphi::EConvertError &) {
        text = FTitleText; // a template the value does not fit shows as it stands
    } catch (const std::invalid_argument &) {
        text = FTitleText;
    }
    FTitle->setText(text);
}

void brxTTrackBar::HeaderButtonClicked()
{
    // While the button serves as the default reset, FOnButtonClick is not called.
    if (FButtonAsDefault)
        SetVal(FDefaultVal);
    else if (FOnButtonClick)
        FOnButtonClick(this);
}

void brxTTrackBar::HeaderButtonRightPressed()
{
    if (FAllowDefaultRightClick)
        FDefaultVal = FVal;
}

int brxTTrackBar::Whole(float AValue)
{
    // 6.9999995 becomes about 7.0001 and yields 7, while 6.99 becomes 6.9901 and still yields 6.
    return static_cast<int>(delphi::Trunc(double(AValue) + 1e-4));
}

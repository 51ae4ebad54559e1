/*
 * Builds the motion trigger's controls and passes their values to the motion layer of the
 * live-view image viewer. The handlers fetch that layer through Layer() at each call instead of
 * storing it, so a setting sent while there is no frame is dropped and has to be sent again by
 * ApplyAll. The track bars come from the table in Settings(), which also says how each value is
 * applied. Switching the trigger on or off goes through the enable box, which moves the GUI state
 * as well as the layer. A detection comes back in through DoTriggerMotion and ends in the reaction
 * section.
 */
#include "workflows/triggers/brxTMotionTrigger.h"

#include "foundation/delphi/DelphiMath.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/brxTColorTrackBar.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/motion/BRXGR32OverlayMotionDetect.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "workflows/triggers/brxTTriggerHost.h"
#include "workflows/triggers/brxTTriggerReaction.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Answers false when there is no state manager, so Layer() and the enable handler then behave as
// if start-up were over.
bool InState(int AState)
{
    const BRXTGuiStateManager *states = BRXGuiStateManager();
    return states && states->InState(AState);
}

} // namespace

// The table is a function-local static, built at the first call and kept until the program ends.
// The constructor's handlers hold references to its entries and ApplyAll pairs entries with bars
// by index, so it must not change after it is built. Each row gives name, title, minimum, maximum,
// default, the start-up flag and the setter; only the dots row has the flag set.
const std::vector<brxTMotionTrigger::TSetting> &brxTMotionTrigger::Settings()
{
    static const std::vector<TSetting> settings = {
        {"tbTriggerMotionDots", "Dots", 1, 150, 150, true,
         [](BRXGR32OverlayMotionDetect &ALayer, int AValue) { ALayer.SetTriggerDots(AValue); }},
        {"tbTriggerMotionLightingAdjustment", "Lighting Adjustment", 0, 255, 128, false,
         [](BRXGR32OverlayMotionDetect &ALayer, int AValue) { ALayer.SetFilterTweak(AValue); }},
        {"tbTriggerMotionSensitivity", "Sensitivity", 1, 300, 150, false,
         [](BRXGR32OverlayMotionDetect &ALayer, int AValue) { ALayer.SetSensitivity(float(AValue)); }},
        {"tbTriggerMotionSize", "Size", 5, 99, 30, false,
         [](BRXGR32OverlayMotionDetect &ALayer, int AValue) { ALayer.SetDotSize(AValue); }},
        {"tbTriggerMotionOpacity", "Opacity", 0, 255, 200, false,
         [](BRXGR32OverlayMotionDetect &ALayer, int AValue) { ALayer.SetOpacity(AValue); }},
        {"tbMotionBufferAge", "Buffer Age (ms)", 0, 3000, 1000, false,
         [](BRXGR32OverlayMotionDetect &ALayer, int AValue) { ALayer.SetMaxBufferAgeMS(AValue); }},
    };
    return settings;
}

brxTMotionTrigger::brxTMotionTrigger(brxTTriggerHost &AHost, QWidget *ATab) : QObject(ATab), FHost(AHost)
{
    setObjectName(QStringLiteral("brxMotionTrigger"));
    auto *outer = new QVBoxLayout(ATab);
    sbMotion = new QScrollArea(ATab);
    sbMotion->setObjectName(QStringLiteral("sbMotion"));
    sbMotion->setWidgetResizable(true);
    outer->addWidget(sbMotion);
    auto *content = new QWidget(sbMotion);
    auto *layout = new QVBoxLayout(content);

    cbTriggerMotionEnable = new TsCheckBox(TranslateText(QStringLiteral("Enabled")), content);
    cbTriggerMotionEnable->setObjectName(QStringLiteral("cbTriggerMotionEnable"));
    layout->addWidget(cbTriggerMotionEnable);
    for (const TSetting &setting : Settings()) {
        auto *bar = new brxTTrackBar(content);
        bar->setObjectName(QString::fromLatin1(setting.FName));
        // Events stay off while range and default are set, so that these steps do not count as a
        // selection.
        bar->SetSuppressEvents(true);
        bar->SetMinVal(float(setting.FMin) - 1);
        bar->SetMaxVal(float(setting.FMax));
        bar->SetMinVal(float(setting.FMin));
        bar->SetGradations(2);
        bar->SetNumberFormat(QStringLiteral("0"));
        // The translated title is joined to a placeholder for the value, so only the words before
        // the equals sign go through translation.
        bar->SetTitleText(TranslateText(QString::fromLatin1(setting.FTitle)) + QStringLiteral(" = %s"));
        bar->SetDefaultVal(float(setting.FDefault));
        bar->SetVal(float(setting.FDefault));
        bar->SetSuppressEvents(false);
        // Setting the interval ends the flood hold that building the range started.
        bar->SetFloodInterval(bar->FloodInterval());
        // The entry is captured by reference, which is sound because Settings() returns the static
        // table and not a copy.
        bar->SetOnSelected([this, &setting](QObject *, float AVal, float) { SettingSelected(setting, AVal); });
        FBars.push_back(bar);
        layout->addWidget(bar);
    }
    colTriggerMotionColor = new brxTColorTrackBar(content);
    colTriggerMotionColor->setObjectName(QStringLiteral("colTriggerMotionColor"));
    colTriggerMotionColor->SetTitleText(TranslateText(QStringLiteral("Color")));
    colTriggerMotionColor->SetDefaultColor(DefaultColor);
    colTriggerMotionColor->SetSelectedColor(DefaultColor);
    colTriggerMotionColor->SetOnSelected([this](QObject *, int, delphi::TColor) { colTriggerMotionColorSelected(); });
    layout->addWidget(colTriggerMotionColor);
    cbTriggerMotionShowFilter = new TsCheckBox(TranslateText(QStringLiteral("Show")), content);
    cbTriggerMotionShowFilter->setObjectName(QStringLiteral("cbTriggerMotionShowFilter"));
    cbTriggerMotionEdit = new TsCheckBox(TranslateText(QStringLiteral("Enable Target Drawing Mode")), content);
    cbTriggerMotionEdit->setObjectName(QStringLiteral("cbTriggerMotionEdit"));
    btnTriggerMotionClear = new TsButton(TranslateText(QStringLiteral("Clear")), content);
    btnTriggerMotionClear->setObjectName(QStringLiteral("btnTriggerMotionClear"));
    layout->addWidget(cbTriggerMotionShowFilter);
    layout->addWidget(cbTriggerMotionEdit);
    layout->addWidget(btnTriggerMotionClear);
    // The reaction section shares the scrolled content with the detector's controls and takes the
    // spare height through its stretch of 1.
    FReaction = new brxTTriggerReaction(brxTriggerMotion, AHost, content);
    layout->addWidget(FReaction->Section(), 1);
    // The content goes into the scroll area only once its layout is in place, as QScrollArea
    // requires; the area then owns it.
    sbMotion->setWidget(content);

    // Bound to every change of the box, so that unchecking it from elsewhere (another
    // trigger chosen, a profile) stops what runs.
    connect(cbTriggerMotionEnable, &QCheckBox::toggled, this, &brxTMotionTrigger::cbTriggerMotionEnableClick);
    // These two boxes answer only to the user's clicks. Code that sets them must call the handler
    // itself, as ApplyAll does for the filter box.
    connect(cbTriggerMotionShowFilter, &QCheckBox::clicked, this, &brxTMotionTrigger::cbTriggerMotionShowFilterClick);
    connect(cbTriggerMotionEdit, &QCheckBox::clicked, this, &brxTMotionTrigger::cbTriggerMotionEditClick);
    connect(btnTriggerMotionClear, &QAbstractButton::clicked, this, &brxTMotionTrigger::btnTriggerMotionClearClick);
}

// Looks a bar up by the object name it got from the table, for example "tbTriggerMotionSize". The
// colour bar is not in FBars, so its name gives null.
brxTTrackBar *brxTMotionTrigger::Bar(const char *AName) const
{
    for (brxTTrackBar *bar : FBars) {
        if (bar->objectName() == QLatin1String(AName))
            return bar;
    }
    return nullptr;
}

// Every access to the detector goes through here, and callers must test the result. AAlways lifts
// only the start-up check; a missing frame or viewer still gives null.
BRXGR32OverlayMotionDetect *brxTMotionTrigger::Layer(bool AAlways) const
{
    TframeLiveView *frame = FHost.TriggerLiveViewFrame();
    if (!frame || !frame->ImageViewer() || (!AAlways && InState(gsStartingUp)))
        return nullptr;
    return frame->ImageViewer()->MotionDetectLayer();
}

// The action list is filled before the settings are sent. If this runs during start-up, only the
// dot count and the filter switch get through.
void brxTMotionTrigger::InitMotionTriggerTab()
{
    FReaction->FillActionList();
    ApplyAll();
}

// Sends the values the controls hold now, whether or not they changed. Target drawing mode and the
// enable switch are not sent from here; their own handlers do that.
void brxTMotionTrigger::ApplyAll()
{
    // The constructor added one bar per table entry in table order, so the same index fits both.
    for (size_t i = 0; i < FBars.size(); ++i)
        SettingSelected(Settings()[i], FBars[i]->Val());
    colTriggerMotionColorSelected();
    cbTriggerMotionShowFilterClick();
}

// The entry's start-up flag becomes the AAlways argument, so a move of the dots bar is applied
// even during start-up while the other bars wait.
void brxTMotionTrigger::SettingSelected(const TSetting &ASetting, float AValue)
{
    if (BRXGR32OverlayMotionDetect *layer = Layer(ASetting.FDuringStartUp))
        // Truncated; the bar's value of a whole position can come out a hair below it.
        ASetting.FApply(*layer, int(delphi::Trunc(AValue + 1e-3f)));
}

void brxTMotionTrigger::colTriggerMotionColorSelected()
{
    if (BRXGR32OverlayMotionDetect *layer = Layer()) {
        // A TColor keeps red in its lowest byte, then green, then blue. DefaultColor, 16732800 or
        // hex FF5280, is thus split into red 128, green 82 and blue 255.
        const delphi::TColor color = colTriggerMotionColor->SelectedColor();
        layer->SetColor(Color32(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    }
}

// Passes true to Layer() so that the choice also reaches the detector during start-up.
void brxTMotionTrigger::cbTriggerMotionShowFilterClick()
{
    if (BRXGR32OverlayMotionDetect *layer = Layer(true))
        layer->SetShowFilter(cbTriggerMotionShowFilter->isChecked());
}

void brxTMotionTrigger::cbTriggerMotionEditClick()
{
    if (BRXGR32OverlayMotionDetect *layer = Layer())
        layer->SetEditingTarget(cbTriggerMotionEdit->isChecked());
}

void brxTMotionTrigger::btnTriggerMotionClearClick()
{
    if (BRXGR32OverlayMotionDetect *layer = Layer())
        layer->Clear();
}

// Runs at every change of the box, by the user or by code. During start-up it leaves at once, so a
// box ticked then changes neither the detector nor the GUI state.
void brxTMotionTrigger::cbTriggerMotionEnableClick()
{
    if (InState(gsStartingUp))
        return;
    // The action must be enabled again after every switch.
    if (FReaction->cbActionEnable->isChecked()) {
        // The action's handler is called directly after its box is cleared, so the action is off
        // before the detector is switched.
        FReaction->cbActionEnable->setChecked(false);
        FReaction->cbActionEnableClick();
    }
    // Read after the action has been dealt with, and used for both the layer and the state below,
    // so the two agree.
    const bool on = cbTriggerMotionEnable->isChecked();
    if (BRXGR32OverlayMotionDetect *layer = Layer(true))
        layer->SetEnabled(on);
    // The state follows the box even when there is no layer to switch. One call removes the
    // opposite state and adds the new one, so the two are exchanged together.
    if (BRXTGuiStateManager *states = BRXGuiStateManager()) {
        if (on)
            states->RemoveAddRefreshState(gsTriggerMotionInActive, gsTriggerMotionActive);
        else
            states->RemoveAddRefreshState(gsTriggerMotionActive, gsTriggerMotionInActive);
    }
}

// Makes no check of its own; whether anything runs is left to the reaction.
void brxTMotionTrigger::DoTriggerMotion()
{
    FReaction->DoTrigger();
}

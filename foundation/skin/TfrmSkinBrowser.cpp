/*
 * Shows a dialog that picks a theme and shifts its hue, saturation and brightness directly on the
 * default skin manager. PrepareExecute records the settings in force, which Revert and cancelling
 * return to. The bars only hold values until Apply sends them. The three action buttons pass
 * through Click, which stops exceptions, and RunAction, which wraps the setters in one manager
 * update and then runs the hooks that recolour other windows.
 */
#include "foundation/skin/TfrmSkinBrowser.h"

#include "foundation/delphi/DelphiColor.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/TsSkinSelector.h"
#include "foundation/skin/brxTHsvColor.h"
#include "foundation/widgets/TsTrackBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// Holds the first browser created, which ExecuteSkinBrowser finds through Instance; the destructor
// empties it again.
TfrmSkinBrowser *&InstanceSlot()
{
    static TfrmSkinBrowser *instance = nullptr;
    return instance;
}

// The hue strip's first colour, $5353FF: a light red.
constexpr delphi::TColor HueStripBase = 0x005353FF;
constexpr int HueStripHeight = 8;

struct TBarSetting
{
    const char *Name;
    const char *Caption;
    int Minimum;
    int Maximum;
    int TickInterval;
};

// The three bars, top to bottom.
constexpr TBarSetting BarSettings[] = {
    {"tbHue", "Hue", 0, 360, 36},
    {"tbSaturation", "Saturation", -100, 100, 20},
    {"tbBrightness", "Brightness", -100, 100, 20},
};

struct TButtonSetting
{
    const char *Name;
    const char *Caption;
    const char *Hint;
};

// The constructor picks these by index, 0 to 3, so their order matters.
constexpr TButtonSetting ButtonSettings[] = {
    {"btnUseDefaults", "Use Defaults", "Use the original theme settings"},
    {"btnRevert", "Revert", "Go back to the theme settings you had when you entered the Themes setup window"},
    {"btnApply", "Apply Changes",
     "View your Hue, Saturation and Brightness changes.  If you don't like the changes, Revert."},
    {"btnClose", "Save and Close", "Saves the current Theme and Hue, Saturation and Brightness settings"},
};

QPushButton *MakeButton(const TButtonSetting &ASetting, QWidget *AParent)
{
    auto *button = new QPushButton(QString::fromLatin1(ASetting.Caption), AParent);
    button->setObjectName(QString::fromLatin1(ASetting.Name));
    button->setToolTip(QString::fromLatin1(ASetting.Hint));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter would press the
    // focused one. With this off, Enter goes to btnClose, the default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmSkinBrowser::TfrmSkinBrowser(QWidget *AOwner)
    : QDialog(AOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    if (!InstanceSlot())
        InstanceSlot() = this;
    setObjectName(QStringLiteral("frmSkinBrowser"));
    setWindowTitle(QStringLiteral("Themes"));
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(13);
    setFont(font);

    auto *layout = new QVBoxLayout(this);
    sSkinSelector1 = new TsSkinSelector(this);
    sSkinSelector1->setObjectName(QStringLiteral("sSkinSelector1"));
    layout->addWidget(sSkinSelector1);

    // Runs parallel to BarSettings: entry i receives the bar built from row i, so a new bar needs
    // an entry at the same place in both.
    TsTrackBar **bars[] = {&tbHue, &tbSaturation, &tbBrightness};
    for (std::size_t i = 0; i < std::size(BarSettings); ++i) {
        const TBarSetting &setting = BarSettings[i];
        auto *label = new QLabel(QString::fromLatin1(setting.Caption), this);
        label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(setting.Caption));
        auto *bar = new TsTrackBar(this);
        bar->setObjectName(QString::fromLatin1(setting.Name));
        bar->setRange(setting.Minimum, setting.Maximum);
        bar->setPageStep(24);
        bar->setTickInterval(setting.TickInterval);
        bar->SetShowProgress(true);
        bar->SetProgressFrom(setting.Minimum);
        layout->addWidget(label);
        layout->addWidget(bar);
        *bars[i] = bar;
    }
    // Leaves room under the thumb for the hue strip that tbHueSkinPaint draws.
    tbHue->setMinimumHeight(TsTrackBar::ThumbHeight + HueStripHeight + 4);
    tbHue->SetOnSkinPaint([this](TsTrackBar *ASender, QPainter &ACanvas) { tbHueSkinPaint(ASender, ACanvas); });

    auto *buttons = new QHBoxLayout;
    btnUseDefaults = MakeButton(ButtonSettings[0], this);
    btnRevert = MakeButton(ButtonSettings[1], this);
    btnApply = MakeButton(ButtonSettings[2], this);
    buttons->addWidget(btnUseDefaults);
    buttons->addWidget(btnRevert);
    buttons->addWidget(btnApply);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 6, 0, 0);
    bottomLayout->addStretch();
    btnClose = MakeButton(ButtonSettings[3], bottom);
    btnClose->setDefault(true);
    bottomLayout->addWidget(btnClose);
    layout->addWidget(bottom);

    connect(btnUseDefaults, &QPushButton::clicked, this, [this] { Click(&TfrmSkinBrowser::btnUseDefaultsClick); });
    connect(btnRevert, &QPushButton::clicked, this, [this] { Click(&TfrmSkinBrowser::btnRevertClick); });
    connect(btnApply, &QPushButton::clicked, this, [this] { Click(&TfrmSkinBrowser::btnApplyClick); });
    // Accepts without touching the manager: applied changes stay, and bar values that were not
    // applied are dropped.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    // PrepareExecute passes the manager again, as the default one may be created or replaced
    // between construction and showing.
    sSkinSelector1->SetSkinManager(BRXTsSkinManager::DefaultManager());
}

TfrmSkinBrowser::~TfrmSkinBrowser()
{
    if (InstanceSlot() == this)
        InstanceSlot() = nullptr;
}

TfrmSkinBrowser *TfrmSkinBrowser::Instance()
{
    return InstanceSlot();
}

BRXTsSkinManager *TfrmSkinBrowser::Manager() const
{
    return BRXTsSkinManager::DefaultManager();
}

// Has to run before each showing, because the values taken here are what btnRevertClick compares
// with and restores. Without a manager the bars take the values remembered earlier.
void TfrmSkinBrowser::PrepareExecute()
{
    BRXTsSkinManager *manager = Manager();
    sSkinSelector1->SetSkinManager(manager);
    sSkinSelector1->Reload();
    if (manager) {
        FPrevTheme = manager->SkinName();
        FPrevHue = manager->HueOffset();
        FPrevSaturation = manager->Saturation();
        FPrevBrightness = manager->Brightness();
    }
    tbHue->setValue(FPrevHue);
    tbSaturation->setValue(FPrevSaturation);
    tbBrightness->setValue(FPrevBrightness);
    SetBusy(false);
}

// Blocks until the dialog closes. False means it was cancelled, after reject has tried to revert.
bool TfrmSkinBrowser::Execute()
{
    PrepareExecute();
    return exec() == QDialog::Accepted;
}

void TfrmSkinBrowser::SkinChanging()
{
    SetBusy(true);
    RefreshThemeColors();
}

void TfrmSkinBrowser::SkinChanged()
{
    SetBusy(false);
}

// Disables everything that could start another action or close the dialog by button while a change
// runs.
void TfrmSkinBrowser::SetBusy(bool AValue)
{
    FBusy = AValue;
    for (QWidget *control : std::initializer_list<QWidget *>{sSkinSelector1, tbHue, tbSaturation, tbBrightness,
                                                            btnRevert, btnUseDefaults, btnApply, btnClose})
        control->setEnabled(!AValue);
}

void TfrmSkinBrowser::RefreshThemeColors()
{
    if (BRXTsSkinManager *manager = Manager())
        manager->brxColorProfile()->UpdateColors();
    // Drops hooks whose owner has been destroyed before any hook is called.
    std::erase_if(FThemeColorsHooks, [](const TThemeColorsHook &AHook) { return AHook.Owner.isNull(); });
    // A hook may add another; index so the vector may grow meanwhile.
    for (std::size_t i = 0; i < FThemeColorsHooks.size(); ++i) {
        // A copy, because a hook that adds another may make the vector reallocate and destroy the
        // function being run.
        const TThemeColorsHook hook = FThemeColorsHooks[i];
        // Tested again, since an earlier hook in this pass may have deleted this owner.
        if (hook.Owner)
            hook.Hook();
    }
}

void TfrmSkinBrowser::AddThemeColorsHook(QObject *AOwner, std::function<void()> AHook)
{
    if (AOwner && AHook)
        FThemeColorsHooks.push_back({AOwner, std::move(AHook)});
}

// AChanges runs inside one manager update, so several setters cause a single apply. The manager
// must exist; the click handlers check that before calling.
void TfrmSkinBrowser::RunAction(bool AAllowAnimation, const std::function<void()> &AChanges)
{
    BRXTsSkinManager *manager = Manager();
    // Ends the update and clears Busy however the action ends.
    struct TActionScope
    {
        TfrmSkinBrowser *Form;
        BRXTsSkinManager *Manager;
        bool AllowAnimation;
        bool Ended = false;
        void End()
        {
            // Marked as ended before EndUpdate is called. If that call throws, the destructor does
            // not end the update a second time, which would take one from an outer update's count.
            if (std::exchange(Ended, true))
                return;
            Manager->EndUpdate(true, AllowAnimation);
        }
        ~TActionScope()
        {
            // Reached here without End only while an exception unwinds: that one goes on.
            try {
                End();
            } catch (...) {
            }
            Form->SetBusy(false);
        }
    } scope{this, manager, AAllowAnimation};
    SetBusy(true);
    manager->BeginUpdate();
    AChanges();
    // The new colours exist once the update has ended; refresh after it, so the
    // recolouring windows do not take the old ones.
    scope.End();
    // If a hook throws here the update has already ended, and the scope still clears Busy on the
    // way out.
    RefreshThemeColors();
}

void TfrmSkinBrowser::btnApplyClick()
{
    BRXTsSkinManager *manager = Manager();
    if (!manager || manager->SkinChanging())
        return;
    // If the bars match the manager's values, no setter reports a change and the manager applies
    // nothing; the hooks run all the same.
    RunAction(true, [this, manager] {
        manager->SetHueOffset(tbHue->value());
        manager->SetSaturation(tbSaturation->value());
        manager->SetBrightness(tbBrightness->value());
    });
}

void TfrmSkinBrowser::btnUseDefaultsClick()
{
    BRXTsSkinManager *manager = Manager();
    if (!manager || manager->SkinChanging())
        return;
    // Sets the bars as well as the manager, because moving a bar does not reach the manager by
    // itself. If the default theme cannot be loaded, the theme in use stays and the new shift is
    // applied to it.
    RunAction(true, [this, manager] {
        tbHue->setValue(0);
        tbSaturation->setValue(DefaultSaturation);
        tbBrightness->setValue(0);
        manager->SetSkinName(QString::fromLatin1(BRXTsSkinManager::DefaultThemeName));
        manager->SetHueOffset(0);
        manager->SetSaturation(DefaultSaturation);
        manager->SetBrightness(DefaultBrightness);
    });
}

void TfrmSkinBrowser::btnRevertClick()
{
    BRXTsSkinManager *manager = Manager();
    if (!manager)
        return;
    // With nothing to undo, no update is started, so cancelling an untouched dialog does not
    // recolour the program.
    if (manager->SkinName() == FPrevTheme && manager->HueOffset() == FPrevHue
        && manager->Saturation() == FPrevSaturation && manager->Brightness() == FPrevBrightness)
        return;
    RunAction(false, [this, manager] {
        if (manager->SkinName() != FPrevTheme)
            manager->SetSkinName(FPrevTheme);
        if (manager->HueOffset() != FPrevHue)
            manager->SetHueOffset(FPrevHue);
        if (manager->Saturation() != FPrevSaturation)
            manager->SetSaturation(FPrevSaturation);
        if (manager->Brightness() != FPrevBrightness)
            manager->SetBrightness(FPrevBrightness);
        tbHue->setValue(0);
        tbSaturation->setValue(0);
        tbBrightness->setValue(0);
    });
}

void TfrmSkinBrowser::Click(void (TfrmSkinBrowser::*AAction)())
{
    // Nothing may leave a button's handler into the event loop; the action has already
    // ended its update and cleared Busy.
    try {
        (this->*AAction)();
    } catch (const std::exception &error) {
        qWarning("Theme action failed: %s", error.what());
    } catch (...) {
        qWarning("Theme action failed");
    }
}

// Reached by Esc and by the window's close button. Reverting through Click means a failed revert
// is logged and the dialog still closes.
void TfrmSkinBrowser::reject()
{
    Click(&TfrmSkinBrowser::btnRevertClick);
    QDialog::reject();
}

void TfrmSkinBrowser::showEvent(QShowEvent *AEvent)
{
    QDialog::showEvent(AEvent);
    raise();
    activateWindow();
}

// Column x shows the base colour turned by x * 360 / AWidth degrees, rounded to a whole degree: at
// width 180, column 45 is turned by 90 and the last column, 179, by 358. ASkinTurn then turns the
// finished strip as a whole.
QImage TfrmSkinBrowser::HuePreviewStrip(int AWidth, int AHeight, std::optional<int> ASkinTurn)
{
    // Negative sizes become 0. An empty image is null and returned below, so the division by
    // AWidth never meets a zero.
    QImage strip(std::max(AWidth, 0), std::max(AHeight, 0), QImage::Format_ARGB32);
    if (strip.isNull())
        return strip;
    // A TColor keeps red in its lowest byte, so 0x005353FF is red 255, green 83, blue 83, which
    // has hue 0.
    const QRgb base = delphi::ColorToArgb(HueStripBase);
    for (int x = 0; x < AWidth; ++x) {
        const QRgb color = brxTHsvColor::TurnHueArgb(base, static_cast<double>(delphi::Round(x * 360.0 / AWidth)));
        for (int y = 0; y < AHeight; ++y)
            strip.setPixel(x, y, color);
    }
    if (ASkinTurn)
        brxTHsvColor::TurnImageHue(strip, *ASkinTurn);
    return strip;
}

void TfrmSkinBrowser::tbHueSkinPaint(TsTrackBar *ASender, QPainter &ACanvas)
{
    QRect area = ASender->ChannelRect();
    // For a channel at top 10 with height 6 the area moves to 20, and the strip is drawn 5 higher,
    // at 15, the channel's last row.
    area.translate(0, area.height() + 4);
    const int half = TsTrackBar::ThumbWidth / 2;
    // Starts and ends the strip half a thumb inside the channel; a bar too narrow for that gets no
    // strip.
    area.adjust(half, 0, -half, 0);
    area.setHeight(HueStripHeight);
    if (area.width() <= 0)
        return;
    // The turn lines the strip up with the theme. With a global hue of 200 at offset 50 the turn
    // is 150, so the strip's 50-degree position shows 50 + 150 = 200, the present global hue. An
    // unskinned bar shows the plain strip.
    std::optional<int> turn;
    if (ASender->Skinned())
        turn = Manager()->SkinHueTurn();
    ACanvas.drawImage(area.left(), area.top() - 5, HuePreviewStrip(area.width(), area.height(), turn));
}

// False both when no browser exists and when the user cancels.
bool ExecuteSkinBrowser()
{
    TfrmSkinBrowser *browser = TfrmSkinBrowser::Instance();
    return browser && browser->Execute();
}

#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class BRXTsSkinManager;
class QLabel;
class QPainter;
class QPushButton;
class TsSkinSelector;
class TsTrackBar;

// The theme chooser: the themes of the skin folder, hue, saturation and brightness bars
// with a hue preview strip, and the buttons Use Defaults, Revert, Apply Changes and Save and
// Close. It works on the program's skin manager (the default one). The program creates it
// once at start; ExecuteSkinBrowser opens it modally.
//
// Picking a theme switches the skin at once. The bars change nothing until Apply Changes.
// Escape (and the window's close box) restores the theme the window was opened with and
// closes with Cancel; Save and Close keeps what is applied and closes with OK, and the
// caller stores the manager's theme and shift.
class TfrmSkinBrowser : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DefaultSaturation = -100;
    static constexpr int DefaultBrightness = -30;

    explicit TfrmSkinBrowser(QWidget *AOwner = nullptr);
    ~TfrmSkinBrowser() override;

    // The chooser the program created; null while none exists.
    static TfrmSkinBrowser *Instance();

    // Remembers the manager's theme and shift, sets the bars to the shift and clears Busy.
    void PrepareExecute();
    // PrepareExecute, then shows the window modally; true when closed with Save and Close.
    bool Execute();

    // The skin manager announces a change: Busy on, and the theme colours are refreshed.
    void SkinChanging();
    // The change is done: Busy off.
    void SkinChanged();

    bool Busy() const { return FBusy; }
    // While busy the theme grid, the bars and the four buttons are disabled.
    void SetBusy(bool AValue);

    // Brings the colour profile up to date and runs the hooks of the windows that recolour
    // themselves after a theme change (batch results, image browser), in the order added.
    void RefreshThemeColors();
    // Adds such a hook; it runs only while AOwner exists.
    void AddThemeColorsHook(QObject *AOwner, std::function<void()> AHook);

    // The buttons' actions. Each runs inside one update of the skin manager with Busy on,
    // and always ends the update and clears Busy, also when a step throws (the exception
    // then goes on to the caller).
    void btnApplyClick();
    void btnUseDefaultsClick();
    void btnRevertClick();

    // The values remembered when the window was opened.
    const QString &PrevTheme() const { return FPrevTheme; }
    int PrevHue() const { return FPrevHue; }
    int PrevSaturation() const { return FPrevSaturation; }
    int PrevBrightness() const { return FPrevBrightness; }

    // The hue preview strip: column i shows $5353FF turned by Round(i x 360 / width); a
    // skin turn (see BRXTsSkinManager::SkinHueTurn) then turns every pixel but the
    // transparent colour.
    static QImage HuePreviewStrip(int AWidth, int AHeight, std::optional<int> ASkinTurn);

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void tbHueSkinPaint(TsTrackBar *ASender, QPainter &ACanvas);
    // Runs AChanges with Busy on inside one update, then refreshes the theme colours.
    void RunAction(bool AAllowAnimation, const std::function<void()> &AChanges);
    void Click(void (TfrmSkinBrowser::*AAction)());
    BRXTsSkinManager *Manager() const;

    TsSkinSelector *sSkinSelector1 = nullptr;
    TsTrackBar *tbHue = nullptr;
    TsTrackBar *tbSaturation = nullptr;
    TsTrackBar *tbBrightness = nullptr;
    QPushButton *btnUseDefaults = nullptr;
    QPushButton *btnRevert = nullptr;
    QPushButton *btnApply = nullptr;
    QPushButton *btnClose = nullptr;

    QString FPrevTheme;
    int FPrevHue = 0;
    int FPrevSaturation = 0;
    int FPrevBrightness = 0;
    bool FBusy = false;

    struct TThemeColorsHook
    {
        QPointer<QObject> Owner;
        std::function<void()> Hook;
    };
    std::vector<TThemeColorsHook> FThemeColorsHooks;
};

// Opens the program's theme chooser; false when it was cancelled or does not exist.
bool ExecuteSkinBrowser();

#pragma once

#include "foundation/skin/brxTColorProfile.h"
#include "foundation/skin/brxTSkinColors.h"
#include "foundation/skin/brxTSkinSections.h"
#include "foundation/skin/brxTThemeFile.h"
#include "foundation/skin/brxTThemeShift.h"

#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The program's skin engine and manager. It reads theme files (brxTThemeFile) from the skin
// folder, shifts their colours by the user's hue, saturation and brightness, and applies
// the result to the whole application as its palette (and to the widgets put into skin
// sections as their background and text colours). After every change
// it brings, in this order, the colour profile, the windows, the own group boxes and the
// registered self-drawing controls (brxTSkinClient) up to date and then tells its owner.
//
// The first manager created is the default manager, which the colour profile and the own
// widgets consult; there is one per program, created by the main window. Main thread only.
//
// Settings that change the look (skin folder, skin name, active, hue offset, saturation,
// brightness) apply at once, or, between BeginUpdate and EndUpdate, once at the end.
class BRXTsSkinManager : public QObject
{
    Q_OBJECT

public:
    using BRXTSkinChangedEvent = std::function<void(const QString &AThemeName)>;
    using BRXTSkinChangingEvent = std::function<void(const QString &AThemeName)>;

    static constexpr const char *DefaultThemeName = "Fluent Night";
    // The dynamic property that names a widget's skin section.
    static constexpr const char *SkinSectionProperty = brxTSkinSections::SectionProperty;

    // Scale modes, numbered as the UI scale setting: 100 %, 125 % or following the screen.
    static constexpr int ScaleMode100 = 0;
    static constexpr int ScaleMode125 = 1;
    static constexpr int ScaleModeAuto = 4;

    explicit BRXTsSkinManager(QObject *AOwner = nullptr);
    ~BRXTsSkinManager() override;

    // The program's skin manager; null while none exists.
    static BRXTsSkinManager *DefaultManager();

    // --- themes ---------------------------------------------------------------------------
    QString SkinDirectory() const { return FSkinDirectory; }
    void SetSkinDirectory(const QString &AFolder);
    // The names of the usable themes in the skin folder, sorted; a file that is not a valid
    // theme is left out (and a warning names what is wrong with it).
    QStringList GetSkinNames() const;
    // Every usable theme of the skin folder, sorted by name.
    QList<brxTThemeFile> LoadThemes() const;
    bool ThemeExists(const QString &AName) const;

    QString SkinName() const { return FSkinName; }
    // A theme that cannot be loaded is refused: the skin stays as it was, the skin name goes
    // back to the theme in use and LastError tells why.
    void SetSkinName(const QString &AName);
    bool Active() const { return FActive; }
    void SetActive(bool AActive);
    int HueOffset() const { return FShift.HueOffset; }
    void SetHueOffset(int AValue);
    int Saturation() const { return FShift.Saturation; }
    void SetSaturation(int AValue);
    int Brightness() const { return FShift.Brightness; }
    void SetBrightness(int AValue);
    const brxTThemeShift &Shift() const { return FShift; }
    int ScaleMode() const { return FScaleMode; }
    void SetScaleMode(int AMode) { FScaleMode = AMode; }

    // Activates a theme of AFolder: ATheme when the folder has it, otherwise ADefaultTheme,
    // with the shift given, in one update.
    void LoadTheme(const QString &AFolder, const QString &ATheme, const QString &ADefaultTheme, int AHueOffset,
                   int ASaturation, int ABrightness);

    void BeginUpdate();
    // Applies what changed since the first BeginUpdate. ARepaint repaints the windows at
    // once; animations do not exist here and AAllowAnimation is accepted for callers.
    void EndUpdate(bool ARepaint = true, bool AAllowAnimation = true);
    int UpdateCount() const { return FUpdateCount; }
    // True while a change is being applied, from the changing notice to the changed notice.
    bool SkinChanging() const { return FApplying; }

    // Active with a theme in use.
    bool IsSkinned() const { return FActive && FTheme.has_value(); }
    // The theme in use, unshifted; none before the first successful load.
    const brxTThemeFile *Theme() const { return FTheme ? &*FTheme : nullptr; }
    // The shifted colours in use: palette, sections, global, font, active edit and
    // highlight colours.
    const brxTSkinColors &SkinColors() const { return FColors; }
    // The turn, in degrees 0 .. 359 and beyond when the offset is negative, that colour
    // strips drawn under sliders take so they follow the theme: the hue of the global
    // colour minus the hue offset, plus 360 when that is negative.
    int SkinHueTurn() const;
    // Why the last theme could not be loaded; empty after a successful load.
    const QString &LastError() const { return FLastError; }

    brxTColorProfile *brxColorProfile() { return FbrxColorProfile.get(); }
    const brxTColorProfile *brxColorProfile() const { return FbrxColorProfile.get(); }

    // --- clients --------------------------------------------------------------------------
    // Adds a control to those redrawn after a skin change. A control already listed is not
    // added again; a destroyed control drops out by itself. Objects that are not a
    // brxTSkinClient are listed but skipped.
    void RegisterClient(QObject *AClient);
    void UnRegisterClient(QObject *AClient);
    bool IsClient(const QObject *AClient) const;
    int ClientCount() const;

    void SetOnSkinChangedEvent(BRXTSkinChangedEvent AEvent) { FOnSkinChangedEvent = std::move(AEvent); }
    void SetOnSkinChangingEvent(BRXTSkinChangingEvent AEvent) { FOnSkinChangingEvent = std::move(AEvent); }

    // --- after a change -------------------------------------------------------------------
    // Repaints every visible window at once.
    void RepaintForms();
    // Refreshes the own group boxes of every visible window (BRXTweakContainer).
    void BRXTweakAllForms();
    // Inverts Enabled of every BRXTsGroupBox below AParent twice, which leaves it as it was
    // but makes it take its caption colour again.
    static void BRXTweakContainer(QWidget *AParent);

    // Puts a widget into a skin section (FORM, EDIT, SCROLLSLIDERV, ...) or, with an empty
    // name, out of any. While the program's skin manager has a theme active, the widget
    // fills its background with the section's colour and writes in its text colour.
    static void SetSkinSection(QWidget *AWidget, const QString &ASection);

private:
    QString ThemePath(const QString &AName) const;
    void SetShiftValue(int &AField, int AValue);
    void Changed();
    void ApplySkin();
    void ApplyOnce();
    std::optional<brxTThemeFile> LoadWanted();
    void ApplyLook();
    void RestoreLook();
    void BeforeSkinChange();
    void AfterSkinChange();
    void LockForms();

    std::unique_ptr<brxTColorProfile> FbrxColorProfile;
    QList<QPointer<QObject>> FClients;
    BRXTSkinChangedEvent FOnSkinChangedEvent;
    BRXTSkinChangingEvent FOnSkinChangingEvent;

    QString FSkinDirectory;
    QString FSkinName;
    bool FActive = false;
    brxTThemeShift FShift;
    int FScaleMode = ScaleModeAuto;

    int FUpdateCount = 0;
    bool FPending = false;
    bool FApplying = false;
    bool FRepaintOnApply = true;

    std::optional<brxTThemeFile> FTheme;
    QString FThemePath;
    brxTSkinColors FColors;
    QString FLastError;

    // The application's look before the first theme was applied, put back when the skin
    // is switched off or the manager goes.
    bool FLookApplied = false;
    QPalette FSavedPalette;
    brxTSkinSections FSections;
    QList<QPointer<QWidget>> FLockedForms;
};

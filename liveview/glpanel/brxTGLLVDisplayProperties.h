#pragma once

#include "foundation/delphi/DelphiColor.h"
#include "foundation/skin/brxTSkinClient.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/brxTSkinManagerLink.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class BRXTsSkinManager;
class QCheckBox;
class QComboBox;
class brxTCollapsibleColumn;
class brxTColorTrackBar;
class brxTGLLVDisplay;
class brxTLayerTimer;
class brxTTrackBar;
class brxTsWebLabel;

// The settings panel of the GPU live-view display: ten collapsible sections of sliders,
// colour bars, check boxes, lists and links, built at run time. Every control passes its
// value on to the attached display as soon as it changes, and only while one is attached;
// the panel never owns the display. The published properties (by name through Value and
// SetValue, the way the profile store keeps them) restore and save the whole panel. A few
// values are read by others: the focus step sizes, "Save On Capture" and the brightness
// slider, whose reports drive the main window's ISO pinning.
class brxTGLLVDisplayProperties : public TsPanel, public brxTSkinClient
{
    Q_OBJECT
    // The values others read or set in code, also by name through the meta-object.
    Q_PROPERTY(bool ImageSaveOnCapture READ ImageSaveOnCapture)
    Q_PROPERTY(float ImageBrightness READ ImageBrightness WRITE SetImageBrightness)
    Q_PROPERTY(float ImageBrightnessDefault READ ImageBrightnessDefault WRITE SetImageBrightnessDefault)
    Q_PROPERTY(float ImageBrightnessMax READ ImageBrightnessMax WRITE SetImageBrightnessMax)
    Q_PROPERTY(float FocusStepFine READ FocusStepFine)
    Q_PROPERTY(float FocusStepCoarse READ FocusStepCoarse)
    Q_PROPERTY(int ExposureCycleMS READ ExposureCycleMS WRITE SetExposureCycleMS)
    Q_PROPERTY(QString OverlayImagePath READ OverlayImagePath WRITE SetOverlayImagePath)
    Q_PROPERTY(QString MsgUL READ MsgUL WRITE SetMsgUL)
    Q_PROPERTY(QString MsgFontName READ MsgFontName WRITE SetMsgFontName)
    Q_PROPERTY(bool MsgSkip READ MsgSkip WRITE SetMsgSkip)
    Q_PROPERTY(bool SuppressEvents READ SuppressEvents WRITE SetSuppressEvents)

public:
    using TColor = delphi::TColor;

    static constexpr int InitialHeight = 400;
    static constexpr int SliderHeight = 43;
    static constexpr int LinkHeight = 22;
    static constexpr int MsgTestMs = 3500;
    static constexpr int BrightnessFloodMs = 500;
    static constexpr const char *MsgTestText = "Live View";
    static constexpr const char *SelectImageCaption = "Click to select image...";
    static constexpr const char *UseCurrentCaption = "Click to use current LV Image...";
    static constexpr const char *OverlayDialogCaption = "Select Overlay Image File";
    static constexpr const char *OverlayDialogFilter =
        "All Files (*.*);;Bitmap (*.bmp);;Jpeg (*.jpg);;PNG (*.png);;Live View Bitmap (*.lvbmp)";

    // The ten sections, top to bottom.
    enum TSection
    {
        secBackground,
        secImage,
        secGuides,
        secFocusBox,
        secFocusPeaking,
        secFocusStep,
        secExposureInner,
        secExposureOuter,
        secOverlay,
        secMsg,
        SectionCount
    };

    explicit brxTGLLVDisplayProperties(QWidget *AOwner = nullptr);
    ~brxTGLLVDisplayProperties() override;

    // Runs NotifyResize.
    void AdjustSize();
    // Hands the skin manager to the ten sections and the two links.
    void ReDraw();
    void AfterSkinChange() override { ReDraw(); }

    // ---- links ----
    brxTGLLVDisplay *Display() const;
    // Stores the reference only: no values are pushed.
    void SetDisplay(brxTGLLVDisplay *ADisplay);
    BRXTsSkinManager *SkinManager() const { return FSkinManager.Get(); }
    // A manager: the panel becomes its client and ReDraw runs; none: the panel leaves the
    // one before.
    void SetSkinManager(BRXTsSkinManager *AManager);
    bool SuppressEvents() const { return FSuppressEvents; }
    void SetSuppressEvents(bool ASuppress);
    bool MsgSkip() const { return FMsgSkip; }
    void SetMsgSkip(bool ASkip) { FMsgSkip = ASkip; }

    // ---- published properties by name ----
    // The names, in the order of the groups (section state, control values, display
    // values, defaults, range, overlay file, message).
    QStringList PropertyNames() const;
    bool HasProperty(const QString &AName) const { return FProperties.contains(AName); }
    // An invalid QVariant for a name that is not published.
    QVariant Value(const QString &AName) const;
    // False for a name that is not published or a value that does not convert.
    bool SetValue(const QString &AName, const QVariant &AValue);

    // ---- the values others read or set in code ----
    bool ImageSaveOnCapture() const;
    float ImageBrightness() const;
    void SetImageBrightness(float AValue);
    float ImageBrightnessDefault() const;
    void SetImageBrightnessDefault(float AValue);
    float ImageBrightnessMax() const;
    void SetImageBrightnessMax(float AValue);
    float FocusStepFine() const;
    float FocusStepCoarse() const;
    int ExposureCycleMS() const;
    void SetExposureCycleMS(int AMs);
    QString OverlayImagePath() const { return FOverlayImagePath; }
    void SetOverlayImagePath(const QString &APath);
    QString MsgUL() const { return FMsgUL; }
    void SetMsgUL(const QString &AText);
    QString MsgFontName() const { return FMsgFontName; }
    void SetMsgFontName(const QString &AName);

    // Reads the overlay file into the display: only for a non-empty path of an existing
    // file while a display is attached, chosen by the extension as written (".bmp",
    // ".lvbmp", ".jpg", ".png"). False when nothing was loaded; a file that does not
    // decode is logged through the display and leaves its overlay as it was.
    bool LoadOverlayImage();

    // ---- parts for the tests and the host ----
    brxTCollapsibleColumn *Section(TSection ASection) const { return FSections[ASection]; }
    brxTTrackBar *Slider(const QString &AObjectName) const;
    brxTColorTrackBar *ColorBar(const QString &AObjectName) const;
    QCheckBox *CheckBox(const QString &AObjectName) const;
    QComboBox *List(const QString &AObjectName) const;
    brxTsWebLabel *SelectImageLink() const { return FwlOverlayImagePath; }
    brxTsWebLabel *UseCurrentLink() const { return FwlOverlayImageUseCurrent; }
    // Replaces the message test timer (tests fire their own).
    void SetMsgTestTimer(std::unique_ptr<brxTLayerTimer> ATimer);
    brxTLayerTimer &MsgTestTimer() const { return *FtmrMsgTest; }
    // The path link's handler: the file dialog.
    void SelectOverlayImageClick();
    // The use-current link's handler.
    void OverlayImageUseCurrentClick();

Q_SIGNALS:
    // The brightness slider reported a selection (at most once per flood interval while it
    // moves, and always at the end).
    void OnImageBrightnessChange(QObject *ASender, float AVal, float AValPerc);
    // The panel's full height changed: the bottom of the last section.
    void OnResizeEx(QObject *ASender, int ATotalHeight);
    void OnOverLayImageUseCurrentClick(QObject *ASender);

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    struct TSlider;
    struct TProperty
    {
        std::function<QVariant()> Get;
        std::function<bool(const QVariant &)> Set;
    };
    using TPush = std::function<void(brxTGLLVDisplay &)>;

    // ---- construction (the control tables are in the .cpp) ----
    void BuildSections();
    brxTCollapsibleColumn *AddSection(TSection ASection, const char *ATitle);
    brxTTrackBar *AddSlider(TSection ASection, const TSlider &ASpec, TPush APush);
    brxTColorTrackBar *AddColorBar(TSection ASection, const char *AName, const char *ATitle, TColor AColor,
                                   const char *AHint, TPush APush);
    QCheckBox *AddCheckBox(TSection ASection, const char *AName, const char *ACaption, TPush APush);
    QComboBox *AddList(TSection ASection, const char *AName, const QStringList &AItems, TPush APush);
    brxTsWebLabel *AddLink(TSection ASection, const char *AName, const char *ACaption, Qt::Alignment AAlignment);
    void UpdateCaptions();
    void BuildProperties();
    void AddProperty(const QString &AName, TProperty AProperty);
    // A control's value as a published property: the setter sets the control and passes
    // its value on (the control's own handler).
    void PublishCheckBox(const QString &AName, QCheckBox *ABox);
    void PublishSlider(const QString &AName, brxTTrackBar *ASlider, bool AInteger = false);
    void PublishColorBar(const QString &AName, brxTColorTrackBar *ABar);
    void PublishList(const QString &AName, QComboBox *AList);

    // ---- behaviour ----
    // Runs APush on the display while one is attached.
    void Push(const TPush &APush);
    // The control's own change handler.
    void Changed(QObject *AControl);
    // A slider's selection as its own handler takes it.
    void SliderSelected(brxTTrackBar *ASlider);
    void ExposureBandChanged(brxTTrackBar *AFirst, brxTTrackBar *ASecond, bool AFirstMoved);
    void MsgChanged(const TPush &APush);
    void ShowTestMessage();
    void MsgTestTimerFired();
    void NotifyResize();

    QPointer<brxTGLLVDisplay> FDisplay;
    brxTSkinManagerLink FSkinManager{this};
    std::array<brxTCollapsibleColumn *, SectionCount> FSections{};
    std::unique_ptr<brxTLayerTimer> FtmrMsgTest;
    QHash<QObject *, TPush> FPushes;
    QHash<QString, TProperty> FProperties;
    QStringList FPropertyOrder;
    int FMaxPossibleHeight = 0;
    int FExposureCycleMS = 1000;
    QString FOverlayImagePath;
    QString FMsgUL;
    QString FMsgFontName;
    float FMsgBackOpacity = 1.0f;
    TColor FMsgBackColor = 0;
    bool FMsgSkip = false;
    bool FSuppressEvents = false;
    bool FBuilding = true;

    // The controls the behaviour needs by name.
    brxTColorTrackBar *FtbBackgroundColor = nullptr;
    QCheckBox *FcbBackgroundCheckerboard = nullptr;
    QComboBox *FcbImageRotation = nullptr;
    brxTTrackBar *FtbImageBrightness = nullptr;
    QComboBox *FcbGuidesCrop = nullptr;
    brxTTrackBar *FtbFocusStepFine = nullptr;
    brxTTrackBar *FtbFocusStepCoarse = nullptr;
    brxTTrackBar *FtbExposureInnerVal1 = nullptr;
    brxTTrackBar *FtbExposureInnerVal2 = nullptr;
    brxTTrackBar *FtbExposureOuterVal1 = nullptr;
    brxTTrackBar *FtbExposureOuterVal2 = nullptr;
    brxTsWebLabel *FwlOverlayImageUseCurrent = nullptr;
    brxTsWebLabel *FwlOverlayImagePath = nullptr;
};

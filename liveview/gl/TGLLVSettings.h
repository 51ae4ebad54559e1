#pragma once

#include "foundation/delphi/DelphiColor.h"

#include <QString>

#include <array>

// The published settings of the GPU live-view display with their creation values. The
// display keeps one of these; its shader uniforms are computed from it.
struct TGLLVSettings
{
    static constexpr delphi::TColor clBlack = delphi::RGB(0, 0, 0);
    static constexpr delphi::TColor clLime = delphi::RGB(0, 255, 0);
    static constexpr delphi::TColor clGreen = delphi::RGB(0, 128, 0);

    // HUD message
    QString MsgUL;
    delphi::TColor MsgTextColor = clLime;
    delphi::TColor MsgBackColor = clBlack;
    float MsgBackOpacity = 0.7f;
    int MsgFontSize = 30;
    QString MsgFontName = QStringLiteral("Segoe UI");

    // background
    delphi::TColor BackgroundColor = clBlack;
    bool BackgroundCheckerboardVisible = false;
    delphi::TColor BackgroundCheckerboardColor1 = clBlack;
    delphi::TColor BackgroundCheckerboardColor2 = clBlack;
    float BackgroundCheckerboardSize = 0;

    // picture
    int ImageRotationMode = 0;
    double ImageOpacity = 1.0;
    bool ImageGrayscale = false;
    float ImageGamma = 1.0f;
    bool ImageNegtoPos = false;
    bool ImageReduceJitter = false;

    // focus box
    bool FocusBox = false;
    float FocusFrameOpacity = 0;
    int FocusFrameBorderSize = 1;

    // guides
    bool GuidesGrid = false;
    bool GuidesRebatementLine1 = false;
    bool GuidesRebatementLine2 = false;
    int GuidesThickness = 2;
    int GuidesGridDivs = 3;
    float GuidesContrast = 0;
    int GuidesCrop = 0;

    // exposure zebras
    int ExposureCycleMS = 1000;
    bool ExposureInnerCycle = false;
    bool ExposureOuterCycle = false;
    bool ExposureInnerShow = false;
    bool ExposureOuterShow = false;
    delphi::TColor ExposureInnerColor = clBlack;
    delphi::TColor ExposureOuterColor = clBlack;
    double ExposureInnerOpacity = 0;
    double ExposureOuterOpacity = 0;
    double ExposureInnerVal1 = 0;
    double ExposureInnerVal2 = 0;
    double ExposureOuterVal1 = 0;
    double ExposureOuterVal2 = 0;
    int ExposureInnerChannel = 0;
    int ExposureOuterChannel = 0;

    // focus peaking
    bool FocusPeakingShow = false;
    double FocusPeakingSensitivity = 0;
    delphi::TColor FocusPeakingColor = clGreen;
    double FocusPeakingLevel = 0;
    int FocusPeakingMethod = 0;

    // overlay and extra image
    bool OverlayImageShow = false;
    double OverlayImageOpacity = 1.0;
    bool OverlayImageGrayscale = false;
    bool ExtraImageShow = false;
    double ExtraImageOpacity = 1.0;
    bool ExtraImageGrayscale = false;

    bool HideLayers = false;
};

// The eight overlay switches that HideLayers turns off and brings back, as a table.
struct TGLLVLayerFlags
{
    std::array<bool, 8> Saved{};

    using TSwitch = bool TGLLVSettings::*;
    static constexpr std::array<TSwitch, 8> Switches{
        &TGLLVSettings::FocusBox,          &TGLLVSettings::GuidesGrid,
        &TGLLVSettings::GuidesRebatementLine1, &TGLLVSettings::GuidesRebatementLine2,
        &TGLLVSettings::ExposureInnerShow, &TGLLVSettings::ExposureOuterShow,
        &TGLLVSettings::FocusPeakingShow,  &TGLLVSettings::OverlayImageShow,
    };

    // Keeps the saved copy of one switch in step with its setter.
    void Remember(TSwitch ASwitch, bool AValue)
    {
        for (std::size_t i = 0; i < Switches.size(); ++i)
            if (Switches[i] == ASwitch)
                Saved[i] = AValue;
    }
    // Saves the eight switches and turns them off.
    void Hide(TGLLVSettings &ASettings)
    {
        for (std::size_t i = 0; i < Switches.size(); ++i) {
            Saved[i] = ASettings.*Switches[i];
            ASettings.*Switches[i] = false;
        }
    }
    // Brings back what was saved (or set meanwhile).
    void Restore(TGLLVSettings &ASettings) const
    {
        for (std::size_t i = 0; i < Switches.size(); ++i)
            ASettings.*Switches[i] = Saved[i];
    }
};

#pragma once

class QWidget;
class TSettings;

// What the preferences window changes beyond the settings: the main window's camera
// controller, storages, thumbnail repository and the panels that read a setting once.
// The main window implements it.
class brxTPreferencesHost
{
public:
    virtual ~brxTPreferencesHost() = default;

    virtual TSettings &HostSettings() = 0;
    // The window the preferences dock to and centre their messages on.
    virtual QWidget *HostWindow() = 0;

    // Hands the settings' poll frequency and thread wait to the camera controller.
    virtual void ApplyCameraTiming() = 0;
    // The camera controller's maker: 0 Nikon, 1 Canon.
    virtual int CameraManufacturer() const = 0;
    // The storages' minimum counter lengths (@MCT, @BIDCTR).
    virtual void SetCounterLeadingZeroes(int AMCT, int ABatchID) = 0;
    // Recomputes the test path of the folder and file-name templates.
    virtual void CalcTestPath() = 0;
    // Opens or closes the focus rail as the setting says.
    virtual void AdjustStackShot() = 0;

    // The thumbnail repository.
    virtual void SetThumbnailThreads(int AThreads) = 0;
    virtual void SetThumbnailQuality(int AQuality) = 0;
    virtual void ValidateThumbnailCache() = 0;
    virtual void CancelThumbnailCacheValidation() = 0;
    // Asks for the thumbnail cache to be replaced by the empty one at exit.
    virtual void SetResetThumbnailCacheOnExit(bool AReset) = 0;

    // Panels that keep a copy of a setting.
    virtual void SetBrowserHighQualityDelay(int AMs) = 0;
    virtual void PushImageEditorSettings() = 0;
    virtual void SetLVIBToggleSeconds(int ASeconds) = 0;
    virtual void SetExposureMeterReverse(bool AReverse) = 0;
    virtual void SetBarcodeScanner(bool AOn) = 0;

    // Closes the main window 300 ms later (a setting that takes effect at the next start).
    virtual void RequestRestart() = 0;
    // Closes the main window now, which ends the program.
    virtual void CloseMainWindow() = 0;
};

#pragma once

#include "camera/dsusb/brxTSharedLibrary.h"

#include <QString>

#include <array>
#include <memory>

// The Shoestring DSUSB release cable: a shutter line and a focus line to the camera's
// remote socket and a two-colour LED, driven through the cable maker's library, which is
// loaded from the program's modules folder. Lives on the camera thread; no locks.
class brxTDSUSB
{
public:
    // The cable models, as the preferences list them.
    static constexpr int ModelDSUSB1 = 0;
    static constexpr int ModelDSUSBIR1 = 1;
    static constexpr int ModelDSUSB2 = 2;

    static constexpr const char *LibraryFileName = "ShoestringDSUSB_DLL.so";

    // Loads the library from AModulesDir and opens the cable of model AModel. The object
    // exists even when that failed; Connected() then says false.
    brxTDSUSB(int AModel, const QString &AModulesDir);
    ~brxTDSUSB();

    brxTDSUSB(const brxTDSUSB &) = delete;
    brxTDSUSB &operator=(const brxTDSUSB &) = delete;

    // Connects a cable in place of whatever ACable holds. The cable that is open is
    // closed and its library released first: the device serves one client at a time, so
    // opening the new one while the old one still holds it would fail.
    static void Connect(std::unique_ptr<brxTDSUSB> &ACable, int AModel, const QString &AModulesDir);

    bool DLLLoad();
    bool DLLUnload();

    // Presses the shutter (for models 0 and 2 after the focus line); the LED goes off.
    bool ShutterOpen();
    // Releases the shutter (for models 0 and 2 then the focus line); the LED comes on.
    bool ShutterClose();

    bool FocusAssert();
    bool FocusDeAssert();
    bool LEDGreen();
    bool LEDRed();
    bool LEDOn();
    bool LEDOff();
    bool Reset();

    bool Connected() const { return FConnected; }
    int Model() const { return FModel; }

private:
    enum TFunction
    {
        fnOpen,
        fnClose,
        fnReset,
        fnShutterOpen,
        fnShutterClose,
        fnFocusAssert,
        fnFocusDeassert,
        fnLEDOn,
        fnLEDOff,
        fnLEDRed,
        fnLEDGreen,
        fnCount
    };
    using TDSUSBFunction = bool (*)();

    void BindFunctions();
    // Calls a bound function; an unbound one does nothing and counts as failed.
    bool Call(TFunction AFunction) const;
    bool HasFocusLine() const;

    int FModel;
    QString FModulesDir;
    bool FConnected = false;
    brxTSharedLibrary FDLLHandle;
    std::array<TDSUSBFunction, fnCount> FFunctions{};
};

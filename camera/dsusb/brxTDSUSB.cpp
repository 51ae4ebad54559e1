/*
 * Drives the cable through function pointers looked up by name at run time. Loading goes in the
 * order library, binding, open, reset, LED, and only then sets FConnected; unloading signs the
 * cable off just when that flag is set. Every cable command goes through Call, so a missing
 * library, an unknown model or an absent export gives false instead of a jump through a null
 * pointer.
 */
#include "camera/dsusb/brxTDSUSB.h"

#include <QDir>

namespace {

// The function names of one family share their endings; the model picks the prefix.
constexpr std::array<const char *, 11> FunctionNames = {
    "Open",          "Close", "Reset",  "ShutterOpen", "ShutterClose", "FocusAssert",
    "FocusDeassert", "LEDOn", "LEDOff", "LEDRed",      "LEDGreen",
};

// The prefix of a model's function family; null for a model the cable library lacks.
const char *FamilyPrefix(int AModel)
{
    switch (AModel) {
    case brxTDSUSB::ModelDSUSB1:
    case brxTDSUSB::ModelDSUSBIR1:
        return "DSUSB_";
    case brxTDSUSB::ModelDSUSB2:
        return "DSUSB2_";
    default:
        return nullptr;
    }
}

} // namespace

brxTDSUSB::brxTDSUSB(int AModel, const QString &AModulesDir) : FModel(AModel), FModulesDir(AModulesDir)
{
    // Names and TFunction values are matched by position. This checks their number only: a swapped
    // pair would still compile and call the wrong function. It stands in a member because the enum
    // is private.
    static_assert(FunctionNames.size() == fnCount);
    DLLLoad();
}

brxTDSUSB::~brxTDSUSB()
{
    DLLUnload();
}

void brxTDSUSB::Connect(std::unique_ptr<brxTDSUSB> &ACable, int AModel, const QString &AModulesDir)
{
    // make_unique builds the new cable before the assignment destroys the old one, so the old one
    // has to go first.
    ACable.reset();
    ACable = std::make_unique<brxTDSUSB>(AModel, AModulesDir);
}

bool brxTDSUSB::DLLLoad()
{
    DLLUnload();
    FDLLHandle = brxTSharedLibrary(QDir(FModulesDir).filePath(QString::fromLatin1(LibraryFileName)));
    if (!FDLLHandle.IsLoaded())
        return false;
    BindFunctions();
    if (!Call(fnOpen))
        return false;
    if (!Reset()) {
        // FConnected is still false here, so a later DLLUnload would not close the cable; it has
        // to be done on the spot.
        Call(fnClose);
        return false;
    }
    LEDGreen();
    LEDOn();
    FConnected = true;
    return true;
}

bool brxTDSUSB::DLLUnload()
{
    if (!FDLLHandle.IsLoaded())
        return false;
    // Only a cable this object opened is signed off: one whose open failed may well be
    // held by another client, and closing it would cut that client off.
    if (FConnected) {
        LEDRed();
        LEDOn();
        Reset();
        Call(fnClose);
    }
    // The pointers lead into the library's code and must not outlive it.
    FFunctions.fill(nullptr);
    FConnected = false;
    return FDLLHandle.Unload();
}

void brxTDSUSB::BindFunctions()
{
    FFunctions.fill(nullptr);
    const char *prefix = FamilyPrefix(FModel);
    if (!prefix)
        return;
    for (std::size_t i = 0; i < FunctionNames.size(); ++i) {
        const QByteArray name = QByteArray(prefix) + FunctionNames[i];
        FFunctions[i] = FDLLHandle.Function<TDSUSBFunction>(name.constData());
    }
}

bool brxTDSUSB::Call(TFunction AFunction) const
{
    const TDSUSBFunction function = FFunctions[AFunction];
    return function && function();
}

bool brxTDSUSB::HasFocusLine() const
{
    // Models 0 and 1 bind the same DSUSB_ names, so the model number has to tell whether there is
    // a focus line.
    return FModel == ModelDSUSB1 || FModel == ModelDSUSB2;
}

bool brxTDSUSB::ShutterOpen()
{
    LEDOff();
    // The shutter is pressed only after the focus call reported success.
    if (HasFocusLine())
        return Call(fnFocusAssert) && Call(fnShutterOpen);
    if (FModel == ModelDSUSBIR1)
        return Call(fnShutterOpen);
    return false;
}

bool brxTDSUSB::ShutterClose()
{
    bool result = false;
    if (HasFocusLine())
        result = Call(fnShutterClose) && Call(fnFocusDeassert);
    else if (FModel == ModelDSUSBIR1)
        result = Call(fnShutterClose);
    // Runs after a failed release too, and its own result is not reported.
    LEDOn();
    return result;
}

bool brxTDSUSB::FocusAssert()
{
    return Call(fnFocusAssert);
}

bool brxTDSUSB::FocusDeAssert()
{
    return Call(fnFocusDeassert);
}

bool brxTDSUSB::LEDGreen()
{
    return Call(fnLEDGreen);
}

bool brxTDSUSB::LEDRed()
{
    return Call(fnLEDRed);
}

bool brxTDSUSB::LEDOn()
{
    return Call(fnLEDOn);
}

bool brxTDSUSB::LEDOff()
{
    return Call(fnLEDOff);
}

bool brxTDSUSB::Reset()
{
    return Call(fnReset);
}

#pragma once

#include <QString>

// What the hand-written state rules and the designer storage read from the main window:
// the settings object and the camera controller. The main window implements it; without
// one the manager behaves as if there were no settings object and no camera controller.
class brxTGuiStateEnvironment
{
public:
    virtual ~brxTGuiStateEnvironment() = default;

    // False while the settings object does not exist: the rules that read settings then
    // do nothing and the designer storage is not written.
    virtual bool HasSettings() const = 0;
    // The settings' root path, the program folder that holds "State.tst".
    virtual QString ProgramFolder() const = 0;
    virtual bool FSUseStackshot() const = 0;
    virtual bool UseLiveViewGL() const = 0;

    // The camera controller's FLiveViewEnabled and FManufacturer (0 Nikon, 1 Canon).
    virtual bool LiveViewEnabled() const = 0;
    virtual int Manufacturer() const = 0;

    // The main window's handler of the rotation box selection: passes the box's item
    // index to the live-view image layer.
    virtual void gbLVImageRotationOverrideSelect() = 0;
};

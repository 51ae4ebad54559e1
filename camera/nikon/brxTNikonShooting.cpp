#include "camera/nikon/brxTNikonShooting.h"

#include "camera/core/brxTCommand.h"
#include "camera/dsusb/brxTDSUSB.h"
#include "camera/nikon/brxTNikon.h"

const brxTNikonShooting::TRow brxTNikonShooting::Rows[] = {
    {QLatin1String("SHOOTNOAF"), &brxTNikonShooting::ShootNoAF},
    {QLatin1String("SHOOTNOAFREPEAT"), &brxTNikonShooting::ShootNoAF},
    {QLatin1String("SHOOTAF"), &brxTNikonShooting::ShootAF},
    {QLatin1String("TERMINATECAPTURE"), &brxTNikonShooting::TerminateCapture},
    {QLatin1String("AUTOFOCUS_SET"), &brxTNikonShooting::AutoFocus},
};

bool brxTNikonShooting::Execute(brxTCommand &ACmd)
{
    return TRow::Run(*this, Rows, ACmd);
}

bool brxTNikonShooting::ShootThroughCable(brxTCommand &ACmd, bool AHold)
{
    if (!FDriver.CableConnected())
        return false;
    brxTDSUSB *cable = FDriver.Cable();
    cable->ShutterOpen();
    if (!AHold)
        cable->ShutterClose();
    ACmd.SetErrorCode(0);
    return true;
}

void brxTNikonShooting::StartOnSource(brxTCommand &ACmd, quint32 ACap)
{
    ACmd.SetErrorCode(FDriver.Maid().Start(FDriver.Source(), ACap));
}

void brxTNikonShooting::ShootNoAF(brxTCommand &ACmd)
{
    // A bulb shot (SHOOTNOAF with the bulb flag) keeps the line pressed until
    // TERMINATECAPTURE; repeated shots are always released.
    const bool hold = ACmd.FCommand == QLatin1String("SHOOTNOAF") && ACmd.FParamValInt != 0;
    if (!ShootThroughCable(ACmd, hold))
        StartOnSource(ACmd, brxMaidCap_Capture);
}

void brxTNikonShooting::ShootAF(brxTCommand &ACmd)
{
    if (!ShootThroughCable(ACmd, false))
        StartOnSource(ACmd, brxMaidCap_CaptureAF);
}

void brxTNikonShooting::TerminateCapture(brxTCommand &ACmd)
{
    if (FDriver.CableConnected()) {
        FDriver.Cable()->ShutterClose();
        ACmd.SetErrorCode(0);
        return;
    }
    // The module takes a range record here; a whole one, all zero, so that it never reads
    // past what it was given.
    const brxMaidRange nothing{};
    ACmd.SetErrorCode(
        FDriver.Maid().Start(FDriver.Source(), brxMaidCap_TerminateCapture, brxMaidData_Range, &nothing));
}

void brxTNikonShooting::AutoFocus(brxTCommand &ACmd)
{
    StartOnSource(ACmd, brxMaidCap_AutoFocus);
}

/*
 * Looks up each STACKSHOT word in a table and passes the command to its handler, which works on
 * one rail object held between commands. The opening word creates that object, and the closing
 * word or Free drops it. The move, zero and stop handlers store the rail's answer in FSuccess, and
 * without a rail they leave the command as it came.
 */
#include "camera/stackshot/brxTStackShotCommands.h"

#include "camera/core/brxTCommand.h"
#include "camera/stackshot/brxTD2XXBackends.h"
#include "camera/stackshot/brxTStackShot.h"

const brxTStackShotCommands::TRow brxTStackShotCommands::Rows[] = {
    {QLatin1String("STACKSHOTOPEN"), &brxTStackShotCommands::StackShotOpen},
    {QLatin1String("STACKSHOTCLOSE"), &brxTStackShotCommands::StackShotClose},
    {QLatin1String("STACKSHOTGETINFO"), &brxTStackShotCommands::StackShotGetInfo},
    {QLatin1String("STACKSHOTRAILMOVE"), &brxTStackShotCommands::StackShotRailMove},
    {QLatin1String("STACKSHOTRAILRETURNTOZERO"), &brxTStackShotCommands::StackShotRailReturnToZero},
    {QLatin1String("STACKSHOTRAILSETZERO"), &brxTStackShotCommands::StackShotRailSetZero},
    {QLatin1String("STACKSHOTRAILSTOP"), &brxTStackShotCommands::StackShotRailStop},
};

brxTStackShotCommands::brxTStackShotCommands(QString ARailBackend, std::shared_ptr<brxTRailClock> AClock)
    : FRailBackend(std::move(ARailBackend)), FClock(std::move(AClock))
{}

brxTStackShotCommands::~brxTStackShotCommands()
{
    Free();
}

bool brxTStackShotCommands::Execute(brxTCommand &ACmd)
{
    return TRow::Run(*this, Rows, ACmd);
}

void brxTStackShotCommands::Free()
{
    if (!FStackShot)
        return;
    // The wait is skipped when there is no rail, so a Free after STACKSHOTCLOSE returns at once.
    FClock->SleepMs(CloseDelayMs);
    FStackShot.reset();
}

void brxTStackShotCommands::StackShotOpen(brxTCommand &ACmd)
{
    // A repeated open reuses the rail object, and a failed one leaves it in place, so a retry
    // calls Open on the same object.
    if (!FStackShot)
        FStackShot =
            std::make_unique<brxTStackShot>(brxTD2XXBackends::Create(FRailBackend, *FClock), *FClock);
    ACmd.FSuccess = FStackShot->Open();
}

void brxTStackShotCommands::StackShotClose(brxTCommand &ACmd)
{
    if (!FStackShot)
        return;
    // The result must be taken before the reset. The object goes even when Close fails, so the
    // next open starts with a new one.
    ACmd.FSuccess = FStackShot->Close();
    FStackShot.reset();
}

void brxTStackShotCommands::StackShotGetInfo(brxTCommand &)
{}

void brxTStackShotCommands::StackShotRailMove(brxTCommand &ACmd)
{
    if (FStackShot)
        ACmd.FSuccess = FStackShot->RailMoveBy(ACmd.FParamValDouble, ACmd.FParamValBool);
}

void brxTStackShotCommands::StackShotRailReturnToZero(brxTCommand &ACmd)
{
    if (FStackShot)
        ACmd.FSuccess = FStackShot->RailMoveToZeroPositon();
}

void brxTStackShotCommands::StackShotRailSetZero(brxTCommand &ACmd)
{
    if (FStackShot)
        ACmd.FSuccess = FStackShot->RailSetPositionToZero();
}

void brxTStackShotCommands::StackShotRailStop(brxTCommand &ACmd)
{
    if (FStackShot)
        ACmd.FSuccess = FStackShot->RailStop();
}

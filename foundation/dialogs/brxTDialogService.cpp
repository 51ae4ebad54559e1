/*
 * Keeps the program's single dialog service in a slot shared by both functions, with
 * brxTStandardDialogService as the standard one; Install passes ownership in and the replaced
 * service out.
 */
#include "foundation/dialogs/brxTDialogService.h"

#include "foundation/dialogs/brxTStandardDialogService.h"
#include "foundation/utils/brxTServiceSlot.h"

namespace {
using TSlot = brxTServiceSlot<brxTDialogService, brxTStandardDialogService>;
} // namespace

std::unique_ptr<brxTDialogService> brxTDialogService::Install(std::unique_ptr<brxTDialogService> AService)
{
    return TSlot::Install(std::move(AService));
}

brxTDialogService &brxDialogService()
{
    return TSlot::Get();
}

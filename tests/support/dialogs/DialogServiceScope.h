#pragma once

#include "foundation/dialogs/brxTDialogService.h"

#include <memory>

namespace vtest {

// Installs a dialog service of class TService for the scope's lifetime and puts the
// previous one back afterwards (the test service is freed then, which lets it check that
// every queued answer or script was used).
template <class TService> class DialogServiceScope
{
public:
    DialogServiceScope()
    {
        auto service = std::make_unique<TService>();
        FService = service.get();
        FPrevious = brxTDialogService::Install(std::move(service));
    }
    ~DialogServiceScope() { brxTDialogService::Install(std::move(FPrevious)); }
    DialogServiceScope(const DialogServiceScope &) = delete;
    DialogServiceScope &operator=(const DialogServiceScope &) = delete;

    TService &operator*() const { return *FService; }
    TService *operator->() const { return FService; }

private:
    TService *FService;
    std::unique_ptr<brxTDialogService> FPrevious;
};

} // namespace vtest

/*
 * Opens addresses through QDesktopServices unless another opener is installed; Install and
 * brxUrlOpener() share one service slot, so a replacement reaches every later caller of
 * brxUrlOpener().
 */
#include "foundation/help/brxTUrlOpener.h"

#include "foundation/utils/brxTServiceSlot.h"

#include <QDesktopServices>

namespace {

class TDesktopUrlOpener : public brxTUrlOpener
{
public:
    void Open(const QUrl &AUrl) override { QDesktopServices::openUrl(AUrl); }
};

using TSlot = brxTServiceSlot<brxTUrlOpener, TDesktopUrlOpener>;

} // namespace

std::unique_ptr<brxTUrlOpener> brxTUrlOpener::Install(std::unique_ptr<brxTUrlOpener> AOpener)
{
    return TSlot::Install(std::move(AOpener));
}

brxTUrlOpener &brxUrlOpener()
{
    return TSlot::Get();
}

/*
 * Keeps one client object registered with at most one skin manager at a time and fetches label
 * colours through it. FManager is a QPointer and turns null when the manager is destroyed first,
 * so the destructor then has nothing to unregister from.
 */
#include "foundation/widgets/brxTSkinManagerLink.h"

#include "foundation/skin/BRXTsSkinManager.h"

brxTSkinManagerLink::~brxTSkinManagerLink()
{
    if (FManager)
        FManager->UnRegisterClient(FClient);
}

void brxTSkinManagerLink::Set(BRXTsSkinManager *AManager)
{
    if (FManager && FManager != AManager)
        FManager->UnRegisterClient(FClient);
    FManager = AManager;
    // Setting the same manager again registers once more, which the manager ignores.
    if (FManager)
        FManager->RegisterClient(FClient);
}

std::optional<QColor> brxTSkinManagerLink::LabelColor(const QWidget *AWidget, bool AEnabled) const
{
    if (!FManager)
        return std::nullopt;
    return delphi::ColorToQColor(FManager->brxColorProfile()->CalcLabelColors(AWidget, AEnabled));
}

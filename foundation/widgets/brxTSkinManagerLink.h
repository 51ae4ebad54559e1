#pragma once

#include "foundation/skin/BRXTsSkinManager.h"

#include <QColor>
#include <QPointer>

#include <optional>

class QObject;
class QWidget;

// A widget's SkinManager property: setting a manager registers the widget as its client,
// setting none (or another) unregisters it from the one before. The link unregisters on
// its end as well, so a widget never stays listed after it is gone.
class brxTSkinManagerLink
{
public:
    explicit brxTSkinManagerLink(QObject *AClient) : FClient(AClient) {}
    ~brxTSkinManagerLink();
    brxTSkinManagerLink(const brxTSkinManagerLink &) = delete;
    brxTSkinManagerLink &operator=(const brxTSkinManagerLink &) = delete;

    BRXTsSkinManager *Get() const { return FManager; }
    void Set(BRXTsSkinManager *AManager);

    // The colours the own widgets draw their titles and lines in, from the manager's
    // colour profile: the label colour (faded for a disabled widget) and the line colour
    // (always the faded one). None while no manager is set: the widget keeps the
    // palette's default colours.
    std::optional<QColor> LabelColor(const QWidget *AWidget, bool AEnabled) const;
    std::optional<QColor> LineColor(const QWidget *AWidget) const { return LabelColor(AWidget, false); }

private:
    QObject *FClient;
    QPointer<BRXTsSkinManager> FManager;
};

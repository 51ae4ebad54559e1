#pragma once

#include "foundation/skin/brxTSkinClient.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/brxTSkinManagerLink.h"

class BRXTsSkinManager;
class QLabel;
class TShape;

// What a collapsible section and a divider share: a title, a line beside it, a hint on
// the title, and the SkinManager property. The title takes the skin's label colour (faded
// while disabled) and the line the faded colour; without a skin manager the line keeps
// the default colour. Each kind lays its title and line out in its own way.
class brxTTitledLinePanel : public TsPanel, public brxTSkinClient
{
    Q_OBJECT

public:
    ~brxTTitledLinePanel() override;

    QString TitleText() const { return FTitleText; }
    void SetTitleText(const QString &AText);
    int TitleLeftMargin() const { return FTitleLeftMargin; }
    void SetTitleLeftMargin(int AMargin);
    bool ShowHintEx() const { return FShowHintEx; }
    void SetShowHintEx(bool AShow);
    QString HintEx() const { return FHintEx; }
    void SetHintEx(const QString &AHint);

    BRXTsSkinManager *SkinManager() const { return FSkinManager.Get(); }
    // Registers with the manager (none: unregisters from the one before) and redraws.
    void SetSkinManager(BRXTsSkinManager *AManager);

    void ReDraw();
    void AfterSkinChange() override { ReDraw(); }

    TShape *Bevel() const { return FBevel; }

protected:
    explicit brxTTitledLinePanel(QWidget *AParent);
    // The title and the line the derived class made, where it wants them.
    void Attach(QLabel *ATitle, TShape *ALine);

    // Places the title and the line after a change of text, margin or size.
    virtual void LayoutTitle() = 0;
    // Gives the title its font and its colour (none: the default).
    virtual void PaintTitle(std::optional<QColor> AColor) = 0;

    void changeEvent(QEvent *AEvent) override;

    TShape *FBevel = nullptr;

private:
    QLabel *FTitleLabel = nullptr;
    QString FTitleText;
    int FTitleLeftMargin = 4;
    bool FShowHintEx = false;
    QString FHintEx;
    brxTSkinManagerLink FSkinManager{this};
};

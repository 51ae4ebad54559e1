#pragma once

#include "foundation/skin/brxTSkinClient.h"
#include "foundation/widgets/TsWebLabel.h"
#include "foundation/widgets/brxTSkinManagerLink.h"

class BRXTsSkinManager;

// The program's link label: its normal and hover colours are the skin's label colour
// (faded while disabled), and it redraws after every skin change.
class brxTsWebLabel : public TsWebLabel, public brxTSkinClient
{
    Q_OBJECT

public:
    explicit brxTsWebLabel(QWidget *AParent = nullptr);
    explicit brxTsWebLabel(const QString &AText, QWidget *AParent = nullptr);
    ~brxTsWebLabel() override;

    BRXTsSkinManager *SkinManager() const { return FSkinManager.Get(); }
    void SetSkinManager(BRXTsSkinManager *AManager);

    void ReDraw();
    void Loaded() { ReDraw(); }
    void AfterSkinChange() override { ReDraw(); }

protected:
    void changeEvent(QEvent *AEvent) override;

private:
    brxTSkinManagerLink FSkinManager{this};
};

#pragma once

#include "foundation/widgets/brxTTitledLinePanel.h"

class TsLabel;

// A title followed by a horizontal line across the free width right of it; Position (in
// percent) shortens the line, so a divider can show a share.
class brxTDivider : public brxTTitledLinePanel
{
    Q_OBJECT

public:
    explicit brxTDivider(QWidget *AParent = nullptr);

    int Position() const { return FPosition; }
    void SetPosition(int APercent);

    void Loaded() { LayoutTitle(); }

    TsLabel *Title() const { return FTitle; }

protected:
    void LayoutTitle() override;
    void PaintTitle(std::optional<QColor> AColor) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    TsLabel *FTitle;
    int FPosition = 100;
};

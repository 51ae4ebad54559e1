#pragma once

#include <QWidget>

class QToolButton;
class QVBoxLayout;

// A panel with a title bar that rolls it up: the bar shows the caption and an arrow, and a
// click on it collapses the panel to the bar or expands it again. Expanded, the panel has a
// fixed height, which a splitter may change; that is the height it returns to after it was
// collapsed. A filling panel takes whatever its layout gives it instead. Its content goes
// into Content().
class brxTRollOutPanel : public QWidget
{
    Q_OBJECT

public:
    explicit brxTRollOutPanel(const QString &ACaption, QWidget *AParent = nullptr);

    QWidget *Content() const { return FContent; }
    QToolButton *TitleBar() const { return FTitleBar; }
    int TitleHeight() const;

    bool Collapsed() const { return FCollapsed; }
    void SetCollapsed(bool AValue);
    // The height of the expanded panel, also while it is collapsed.
    int ExpandedHeight() const;
    void SetExpandedHeight(int AValue);
    bool Fill() const { return FFill; }
    void SetFill(bool AValue);

Q_SIGNALS:
    // The panel collapsed or expanded.
    void OnStateChanged(bool ACollapsed);

private:
    void ApplyHeight();

    QToolButton *FTitleBar;
    QWidget *FContent;
    bool FCollapsed = false;
    bool FFill = false;
    int FExpandedHeight = 130;
};

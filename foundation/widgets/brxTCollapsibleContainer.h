#pragma once

#include "foundation/widgets/brxTTitledLinePanel.h"

#include <QPointer>
#include <QRect>

#include <functional>
#include <vector>

class TsWebLabel;

// A titled section that folds away: its header holds a link-like title and a line, and a
// click on the title collapses the section to its header or expands it again. Its content
// is the widgets placed in it below the header, at positions of their own. Folded, the
// content is hidden, so only the title bar shows; expanded, the section is as high as its
// content (or, with AllowVResize, as high as the user drags its bottom grip, never below
// MinHeight). A section inside a section makes the outer one follow its height at once.
// The title's font follows the section's.
class brxTCollapsibleContainer : public brxTTitledLinePanel
{
    Q_OBJECT

public:
    explicit brxTCollapsibleContainer(QWidget *AParent = nullptr);

    bool Collapsed() const { return FCollapsed; }
    void SetCollapsed(bool ACollapsed);
    bool Collapsible() const { return FCollapsible; }
    void SetCollapsible(bool ACollapsible) { FCollapsible = ACollapsible; }
    int CollapsedTopMargin() const { return FCollapsedTopMargin; }
    void SetCollapsedTopMargin(int AMargin);
    int CollapsedBottomMargin() const { return FCollapsedBottomMargin; }
    void SetCollapsedBottomMargin(int AMargin);
    bool AllowVResize() const { return FAllowVResize; }
    void SetAllowVResize(bool AAllow) { FAllowVResize = AAllow; }
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int AHeight) { FMinHeight = AHeight; }
    int OriginalHeight() const { return FOriginalHeight; }
    void SetOriginalHeight(int AHeight) { FOriginalHeight = AHeight; }
    QRect SizeRect() const { return FSizeRect; }
    void SetSizeRect(const QRect &ARect) { FSizeRect = ARect; }
    // Raised after a collapsible section set its height.
    void SetOnCollapseChanged(std::function<void(QObject *ASender)> AEvent) { FOnCollapseChanged = std::move(AEvent); }

    // Sets the height from the state and the content, then lets an enclosing section
    // follow.
    void Adjust();
    // After the content is in place: lays out the header and sets the height.
    void Loaded();

    int HeaderHeight() const;
    QWidget *Header() const { return FHeader; }
    TsWebLabel *Title() const { return FTitle; }
    QWidget *Resizer() const { return FResizer; }

protected:
    void LayoutTitle() override;
    void PaintTitle(std::optional<QColor> AColor) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void PlaceResizer();
    // The lowest bottom edge of the header and the content (the grip is no content).
    int LowestChildBottom() const;
    void SetHeight(int AHeight);
    // Hides the content of a folded section, and shows again what it hid.
    void FoldContent(bool AFolded);
    bool GripActive() const { return FAllowVResize && !FCollapsed; }
    void GripEvent(QEvent *AEvent);

    QWidget *FHeader;
    TsWebLabel *FTitle;
    bool FCollapsed = false;
    int FCollapsedTopMargin = 10;
    int FCollapsedBottomMargin = 10;
    std::function<void(QObject *)> FOnCollapseChanged;
    bool FAllowVResize = false;
    QWidget *FResizer;
    bool FResizing = false;
    int FOriginalHeight;
    int FLastY = 0;
    int FMinHeight = 100;
    QRect FSizeRect;
    bool FCollapsible = true;
    bool FContentFolded = false;
    std::vector<QPointer<QWidget>> FFoldedAway;
};

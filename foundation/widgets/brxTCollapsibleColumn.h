#pragma once

#include "foundation/widgets/brxTCollapsibleContainer.h"

class QVBoxLayout;

// A collapsible section whose content is one column of controls, each aligned to the top
// with margins and as wide as the section, in the order they were added. The section is
// as high as the column (or its header, collapsed); it follows the column's height after
// every addition.
class brxTCollapsibleColumn : public brxTCollapsibleContainer
{
    Q_OBJECT

public:
    static constexpr int ContentMargin = 6;
    static constexpr int ControlSpacing = 4;

    explicit brxTCollapsibleColumn(QWidget *AParent = nullptr);

    // Puts AControl at the bottom of the column (the section becomes its parent) and
    // returns it.
    template <class T> T *Add(T *AControl)
    {
        AddControl(AControl);
        return AControl;
    }
    void AddControl(QWidget *AControl);
    QWidget *Content() const { return FContent; }

protected:
    void resizeEvent(QResizeEvent *AEvent) override;
    // A control shown or hidden later changes the column's height: the section follows.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void PlaceContent();

    QWidget *FContent;
    QVBoxLayout *FColumn;
};

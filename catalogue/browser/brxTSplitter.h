#pragma once

#include <QPointer>
#include <QWidget>

// A bar between two panels that the user drags to resize one of them, as the classic
// splitter of a docked layout: it resizes the control on its side (ASide names where that
// control lies: above, below, left or right of the bar) and leaves the change to the
// panel that fills the rest. The control never becomes smaller than MinSize, and the
// filling panel never smaller than MinSize either.
//
// A disabled splitter does not drag and shows no grip.
class brxTSplitter : public QWidget
{
    Q_OBJECT

public:
    enum TSide
    {
        Above,
        Below,
        LeftOf,
        RightOf
    };

    static constexpr int Thickness = 5;

    brxTSplitter(TSide ASide, QWidget *AControl, QWidget *AParent);

    TSide Side() const { return FSide; }
    QWidget *Control() const { return FControl; }
    // The panel that gives and takes the space (none: the control is only kept above MinSize).
    QWidget *Fill() const { return FFill; }
    void SetFill(QWidget *AFill) { FFill = AFill; }
    int MinSize() const { return FMinSize; }
    void SetMinSize(int AValue) { FMinSize = AValue; }
    bool ShowGrip() const { return FShowGrip; }
    void SetShowGrip(bool AValue);

    // The control's size along the splitter's axis.
    int ControlSize() const;
    // Sets the control's size, at least MinSize; the size it got.
    int SetControlSize(int ASize);
    // Moves the bar by ADelta pixels (towards the bottom or the right when positive), as a
    // drag does.
    void MoveBy(int ADelta);

Q_SIGNALS:
    void OnDblClick();
    void OnMoved();

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;

private:
    bool Vertical() const { return FSide == Above || FSide == Below; }
    int Position(const QPointF &AGlobal) const;

    TSide FSide;
    QPointer<QWidget> FControl;
    QPointer<QWidget> FFill;
    int FMinSize = 30;
    bool FShowGrip = true;
    bool FDragging = false;
    int FLastPosition = 0;
};

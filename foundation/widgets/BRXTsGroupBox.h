#pragma once

#include "foundation/widgets/TsGroupBox.h"

#include <QList>
#include <QPointer>

// The program's own group box. Its caption takes the skin's label colour, faded while the
// box is disabled (the skin manager also refreshes it after every skin change). An
// expandable box folds away by a click on its caption band (the top 16 pixels), which is
// underlined, with a hand cursor, while the pointer is on it.
class BRXTsGroupBox : public TsGroupBox
{
    Q_OBJECT

public:
    static constexpr int CaptionBand = 16;

    explicit BRXTsGroupBox(QWidget *AParent = nullptr);
    explicit BRXTsGroupBox(const QString &ATitle, QWidget *AParent = nullptr);

    bool Expanded() const { return FExpanded; }
    // Ignored unless Expandable. Collapsing keeps the current height as the full height
    // and shrinks the box to its caption, its content hidden; expanding brings both back.
    void SetExpanded(bool AExpanded);
    bool Expandable() const { return FExpandable; }
    void SetExpandable(bool AExpandable);
    // The height the box has expanded; -1 until first needed.
    int FullHeight() const { return FFullHeight; }
    bool CaptionHot() const { return FCaptionHot; }

protected:
    void changeEvent(QEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;

private:
    void SetCaptionHot(bool AHot);
    QRect CaptionRect() const;

    bool FExpanded = true;
    int FFullHeight = -1;
    bool FExpandable = false;
    bool FCaptionHot = false;
    int FSavedMinimumHeight = 0;
    int FSavedMaximumHeight = QWIDGETSIZE_MAX;
    QList<QPointer<QWidget>> FFoldedAway;
};

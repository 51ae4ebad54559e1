#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>

class QTimer;

// The UI magnifier: a small window that stays on top and shows the screen around the mouse
// pointer enlarged, for a photographer who reads the controls from a distance. It follows
// the pointer while it is shown and takes no mouse input, so it never gets in the way.
class brxTScreenMagnifier : public QWidget
{
    Q_OBJECT

public:
    // What the screen shows in an area of global coordinates; a null pixmap when nothing can
    // be read (no screen there, or a platform without screen grabs).
    using TGrabber = std::function<QPixmap(const QRect &AArea)>;

    static constexpr int DefaultSize = 240;
    static constexpr int Zoom = 2;
    static constexpr int FollowIntervalMs = 40;
    static constexpr int DefaultMargin = 20;

    // AGrabber: empty for the screens' own pixels.
    explicit brxTScreenMagnifier(QWidget *AOwner = nullptr, TGrabber AGrabber = {});

    // Shows it at its default place (the top right of the work area of the owner's screen),
    // or hides it when it is shown.
    void Toggle();
    void ShowAtDefaultPlace();
    QPoint DefaultPlace() const;

    // The area shown for a pointer position: a square around it, the window's size divided by
    // the zoom.
    QRect AreaAround(const QPoint &AGlobalPos) const;
    // Reads the area around the position and repaints; the follow timer calls it with the
    // pointer's position.
    void Follow(const QPoint &AGlobalPos);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;

private:
    static QPixmap GrabScreen(const QRect &AArea);

    TGrabber FGrabber;
    QTimer *FTimer;
    QPixmap FShown;
};

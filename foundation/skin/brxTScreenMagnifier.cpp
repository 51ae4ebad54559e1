/*
 * Keeps a frameless window filled with an enlarged copy of the screen around the pointer.
 * ShowAtDefaultPlace starts a timer whose ticks call Follow; that stores a fresh grab in FShown
 * and requests a repaint, and paintEvent merely stretches the stored pixmap. Stopping the timer in
 * hideEvent covers every way of hiding, so no grabs run unseen.
 */
#include "foundation/skin/brxTScreenMagnifier.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

brxTScreenMagnifier::brxTScreenMagnifier(QWidget *AOwner, TGrabber AGrabber)
    : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
      FGrabber(AGrabber ? std::move(AGrabber) : TGrabber(&brxTScreenMagnifier::GrabScreen)),
      FTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("brxScreenMagnifier"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(DefaultSize, DefaultSize);
    FTimer->setInterval(FollowIntervalMs);
    // The position is polled because a window transparent for input receives no mouse moves.
    connect(FTimer, &QTimer::timeout, this, [this] { Follow(QCursor::pos()); });
}

void brxTScreenMagnifier::Toggle()
{
    if (isVisible())
        hide();
    else
        ShowAtDefaultPlace();
}

QPoint brxTScreenMagnifier::DefaultPlace() const
{
    const QWidget *owner = parentWidget();
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {DefaultMargin, DefaultMargin};
    const QRect work = screen->availableGeometry();
    // QRect::right() is the last column inside, hence the + 1. For a work area 1920 wide starting
    // at 0, the window's x is 1920 - 240 - 20 = 1660.
    return {work.right() + 1 - width() - DefaultMargin, work.top() + DefaultMargin};
}

void brxTScreenMagnifier::ShowAtDefaultPlace()
{
    move(DefaultPlace());
    show();
    raise();
    // The first grab is made at once, without waiting for the first tick.
    Follow(QCursor::pos());
    FTimer->start();
}

QRect brxTScreenMagnifier::AreaAround(const QPoint &AGlobalPos) const
{
    // A 240 pixel window shows 120 x 120 pixels; for the pointer at (500, 300) the area starts at
    // (440, 240).
    const QSize area(width() / Zoom, height() / Zoom);
    return {AGlobalPos - QPoint(area.width() / 2, area.height() / 2), area};
}

void brxTScreenMagnifier::Follow(const QPoint &AGlobalPos)
{
    FShown = FGrabber(AreaAround(AGlobalPos));
    update();
}

void brxTScreenMagnifier::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // Whole pixels enlarged, not smoothed: the point is to read small text and edges.
    if (!FShown.isNull())
        painter.drawPixmap(rect(), FShown);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void brxTScreenMagnifier::hideEvent(QHideEvent *AEvent)
{
    FTimer->stop();
    QWidget::hideEvent(AEvent);
}

QPixmap brxTScreenMagnifier::GrabScreen(const QRect &AArea)
{
    // The centre picks the screen, so an area that crosses a border is still read from one screen.
    QScreen *screen = QGuiApplication::screenAt(AArea.center());
    if (!screen)
        return {};
    // grabWindow expects coordinates relative to the screen: global x 2000 on a screen starting at
    // 1920 becomes 80.
    const QRect origin = screen->geometry();
    return screen->grabWindow(0, AArea.x() - origin.x(), AArea.y() - origin.y(), AArea.width(), AArea.height());
}

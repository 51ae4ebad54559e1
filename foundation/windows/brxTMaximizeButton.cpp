/*
 * Puts a square button in a window's top right corner and toggles that window between maximised
 * and normal. An event filter on the window puts the button back in its corner on each resize and
 * raises it when another child is added. The toggle is static, so other code can use it without
 * the button.
 */
#include "foundation/windows/brxTMaximizeButton.h"

#include <QChildEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace {

QIcon SquareGlyph(const QColor &AColor)
{
    constexpr int Size = brxTMaximizeButton::GlyphSize;
    QPixmap glyph(Size, Size);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.fillRect(QRect(0, 0, Size, Size), AColor);
    return QIcon(glyph);
}

} // namespace

brxTMaximizeButton::brxTMaximizeButton(QWidget *AWindow, const QString &AName, const QColor &AGlyphColor,
                                       TTrigger ATrigger)
    : QToolButton(AWindow), FWindow(AWindow)
{
    setObjectName(AName);
    setAutoRaise(true);
    setIcon(SquareGlyph(AGlyphColor));
    setIconSize(QSize(GlyphSize, GlyphSize));
    adjustSize();
    const auto toggle = [this] { ToggleMaximized(FWindow); };
    if (ATrigger == TTrigger::Press)
        connect(this, &QToolButton::pressed, this, toggle);
    else
        connect(this, &QToolButton::clicked, this, toggle);
    // The filter lets the button follow the window without a change to the window's class.
    AWindow->installEventFilter(this);
    Place();
}

void brxTMaximizeButton::ToggleMaximized(QWidget *AWindow)
{
    if (AWindow->isMaximized()) {
        AWindow->showNormal();
        return;
    }
    const QRect monitor = AWindow->screen()->geometry();
    // Set before maximising so that it becomes the normal size: a 1920 x 1080 monitor gives 1720 x
    // 880.
    AWindow->setGeometry(monitor.adjusted(RestoredInset, RestoredInset, -RestoredInset, -RestoredInset));
    AWindow->showMaximized();
}

bool brxTMaximizeButton::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FWindow) {
        if (AEvent->type() == QEvent::Resize)
            Place();
        // A child added later (the frame the window holds) would cover the button.
        else if (AEvent->type() == QEvent::ChildAdded && static_cast<QChildEvent *>(AEvent)->child() != this)
            raise();
    }
    // The window still receives the events.
    return QToolButton::eventFilter(AWatched, AEvent);
}

void brxTMaximizeButton::Place()
{
    // A window 300 wide and a button 24 wide give x = 272.
    move(FWindow->width() - width() - Margin, Margin);
    raise();
}

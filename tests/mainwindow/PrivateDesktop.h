#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace vtest {

// A desktop of the test's own: an X server (Xvfb) on a free display with a window manager
// (openbox) on it, so that a program started there is placed, maximised and painted as on
// a user's screen, whatever else runs on the test's own display. Looks at its windows and
// its screen from outside, through the X server.
class PrivateDesktop
{
public:
    explicit PrivateDesktop(QSize AScreen);
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop &) = delete;
    PrivateDesktop &operator=(const PrivateDesktop &) = delete;

    bool Ready() const { return FError.isEmpty(); }
    const QString &Error() const { return FError; }
    // ":N", for the DISPLAY of the programs started there.
    QString Display() const { return FDisplay; }
    QSize ScreenSize() const { return FScreen; }

    // Where a shown top-level window whose title begins with ATitle lies on the screen;
    // nothing while there is none.
    std::optional<QRect> WindowGeometry(const QString &ATitle) const;
    // Asks that window to close, as the window manager's close button does.
    void AskToClose(const QString &ATitle) const;
    // The whole screen as it shows now.
    QImage Grab() const;

private:
    std::optional<std::uint32_t> FindWindow(const QString &ATitle) const;
    bool WindowManagerRunning() const;

    QSize FScreen;
    QProcess FServer;
    QProcess FWindowManager;
    QString FDisplay;
    QString FError;
    xcb_connection_t *FConnection = nullptr;
    std::uint32_t FRoot = 0;
};

} // namespace vtest

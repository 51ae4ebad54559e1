/*
 * Brings up an X server and then a window manager on it, and looks at that screen over its own X
 * connection. The constructor takes the steps in order, reading the display name, connecting,
 * taking the root window and starting openbox there, and at a failure it leaves the reason in
 * FError. The queries find a window by title in the list the window manager keeps on the root, and
 * give nothing when there is no match or a reply fails to come. The destructor drops the
 * connection before it stops the two processes.
 */
#include "tests/mainwindow/PrivateDesktop.h"

#include "tests/support/WaitFor.h"
#include "tools/startup/brxTXcbWindows.h"

#include <QProcessEnvironment>

#include <xcb/xcb.h>

#include <vector>

namespace vtest {
namespace {

constexpr auto Atom = &brxTXcbWindows::Atom;

template <class T> auto Reply(T *AReply)
{
    return brxTXcbWindows::Reply(AReply);
}

// The values of a window property of 32-bit items (windows, cardinals).
std::vector<std::uint32_t> Property32(xcb_connection_t *AConnection, xcb_window_t AWindow, xcb_atom_t AProperty)
{
    const auto reply = Reply(xcb_get_property_reply(
        AConnection, xcb_get_property(AConnection, 0, AWindow, AProperty, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr));
    // A property that is not set still gets a reply, with format 0, so this one check covers a
    // missing property, a failed request and items of another size.
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an item takes four: 8 bytes make two values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

QString WindowName(xcb_connection_t *AConnection, xcb_window_t AWindow)
{
    return QString::fromStdString(brxTXcbWindows::WindowName(AConnection, AWindow, Atom(AConnection, "_NET_WM_NAME"),
                                                             Atom(AConnection, "UTF8_STRING")));
}

} // namespace

PrivateDesktop::PrivateDesktop(QSize AScreen) : FScreen(AScreen)
{
    // The server picks a free display and names it on the descriptor given (its output).
    FServer.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("%1x%2x24").arg(AScreen.width()).arg(AScreen.height()), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
    // The name may arrive in pieces, so it is gathered until its line ends; without the newline,
    // "1" could be the first half of "12".
    QByteArray named;
    const bool started = WaitFor([this, &named] {
        named += FServer.readAllStandardOutput();
        return named.contains('\n') || FServer.state() == QProcess::NotRunning;
    });
    // The wait also succeeds when the server has exited, so the newline is looked for again.
    if (!started || !named.contains('\n')) {
        FError = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(FServer.readAllStandardError());
        return;
    }
    FDisplay = QLatin1Char(':') + QString::fromLatin1(named.trimmed());
    FConnection = xcb_connect(FDisplay.toLatin1().constData(), nullptr);
    // xcb_connect returns an object even when it fails, so the error has to be asked for; the
    // destructor still releases that object.
    if (xcb_connection_has_error(FConnection)) {
        FError = QStringLiteral("no connection to ") + FDisplay;
        return;
    }
    FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), FDisplay);
    FWindowManager.setProcessEnvironment(environment);
    FWindowManager.start(QStringLiteral("openbox"), {});
    // The wait ends on an exit of openbox too, so the property is asked once more to tell the two
    // outcomes apart.
    if (!WaitFor([this] { return WindowManagerRunning() || FWindowManager.state() == QProcess::NotRunning; }) ||
        !WindowManagerRunning())
        FError = QStringLiteral("openbox did not start: ") + QString::fromLocal8Bit(FWindowManager.readAllStandardError());
}

PrivateDesktop::~PrivateDesktop()
{
    if (FConnection)
        xcb_disconnect(FConnection);
    for (QProcess *process : {&FWindowManager, &FServer}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(10000))
            process->kill();
        process->waitForFinished(5000);
    }
}

bool PrivateDesktop::WindowManagerRunning() const
{
    // A window manager that follows the desktop conventions names its check window on the root.
    return !Property32(FConnection, FRoot, Atom(FConnection, "_NET_SUPPORTING_WM_CHECK")).empty();
}

std::optional<std::uint32_t> PrivateDesktop::FindWindow(const QString &ATitle) const
{
    if (!FConnection)
        return std::nullopt;
    for (const std::uint32_t window : Property32(FConnection, FRoot, Atom(FConnection, "_NET_CLIENT_LIST"))) {
        // Viewable means that the window and all its ancestors are mapped, which leaves out a
        // minimised one.
        const auto attributes =
            Reply(xcb_get_window_attributes_reply(FConnection, xcb_get_window_attributes(FConnection, window), nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            WindowName(FConnection, window).startsWith(ATitle))
            return window;
    }
    return std::nullopt;
}

std::optional<QRect> PrivateDesktop::WindowGeometry(const QString &ATitle) const
{
    const std::optional<std::uint32_t> window = FindWindow(ATitle);
    if (!window)
        return std::nullopt;
    const auto geometry = Reply(xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, *window), nullptr));
    // A managed window usually sits inside a frame, so its own x and y would be relative to that;
    // its corner is translated to the root instead.
    const auto origin = Reply(xcb_translate_coordinates_reply(
        FConnection, xcb_translate_coordinates(FConnection, *window, FRoot, 0, 0), nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

void PrivateDesktop::AskToClose(const QString &ATitle) const
{
    if (const std::optional<std::uint32_t> window = FindWindow(ATitle))
        brxTXcbWindows::AskToClose(FConnection, *window);
}

QImage PrivateDesktop::Grab() const
{
    if (!FConnection)
        return {};
    const auto image = Reply(xcb_get_image_reply(
        FConnection,
        xcb_get_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, FRoot, 0, 0, static_cast<uint16_t>(FScreen.width()),
                      static_cast<uint16_t>(FScreen.height()), ~0u),
        nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < FScreen.width() * FScreen.height() * 4)
        return {};
    // 24-bit depth comes as 32 bits per pixel, blue first: the layout of Format_RGB32 here.
    const QImage shot(xcb_get_image_data(image.get()), FScreen.width(), FScreen.height(), FScreen.width() * 4,
                      QImage::Format_RGB32);
    // The image above only points into the reply, which is released on return, so the pixels are
    // copied.
    return shot.copy();
}

} // namespace vtest

// Times a program from its start to its first painted window, watching from outside
// through the X server: it starts the program, looks for a mapped top-level window whose
// name begins with the given text, and takes the moment the window's top-left strip shows
// drawn content (more than one colour) as the first paint. Then it asks the window to
// close, as a window manager does, and waits for the program to end.
//
//   startup_watch --title TEXT [--timeout MS] [--linger MS] -- PROGRAM [ARGS...]
//
// Prints the milliseconds from start to first paint, or fails with a reason.

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct TOptions
{
    std::string FTitle;
    int FTimeoutMs = 60000;
    int FLingerMs = 0; // how long the painted window stays before it is asked to close
    std::vector<char *> FProgram;
};

std::optional<TOptions> ParseOptions(int argc, char **argv)
{
    TOptions options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--")
            break;
        if (i + 1 >= argc)
            return std::nullopt;
        if (arg == "--title")
            options.FTitle = argv[++i];
        else if (arg == "--timeout")
            options.FTimeoutMs = std::atoi(argv[++i]);
        else if (arg == "--linger")
            options.FLingerMs = std::atoi(argv[++i]);
        else
            return std::nullopt;
    }
    for (++i; i < argc; ++i)
        options.FProgram.push_back(argv[i]);
    if (options.FTitle.empty() || options.FProgram.empty())
        return std::nullopt;
    options.FProgram.push_back(nullptr);
    return options;
}

template <class T> using TReply = std::unique_ptr<T, decltype(&std::free)>;
template <class T> TReply<T> Reply(T *AReply)
{
    return TReply<T>(AReply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t *AConnection, const char *AName)
{
    const auto reply = Reply(xcb_intern_atom_reply(
        AConnection, xcb_intern_atom(AConnection, 0, static_cast<uint16_t>(std::strlen(AName)), AName), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string WindowName(xcb_connection_t *AConnection, xcb_window_t AWindow, xcb_atom_t ANetWmName, xcb_atom_t AUtf8)
{
    using TNameProperty = std::pair<xcb_atom_t, xcb_atom_t>;
    for (const auto &[property, type] : {TNameProperty{ANetWmName, AUtf8}, TNameProperty{XCB_ATOM_WM_NAME, XCB_ATOM_STRING}}) {
        const auto reply = Reply(xcb_get_property_reply(
            AConnection, xcb_get_property(AConnection, 0, AWindow, property, type, 0, 256), nullptr));
        if (reply && xcb_get_property_value_length(reply.get()) > 0)
            return std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                               static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }
    return {};
}

// The mapped top-level window whose name begins with ATitle, if any.
std::optional<xcb_window_t> FindWindow(xcb_connection_t *AConnection, xcb_window_t ARoot, const std::string &ATitle,
                                       xcb_atom_t ANetWmName, xcb_atom_t AUtf8)
{
    const auto tree = Reply(xcb_query_tree_reply(AConnection, xcb_query_tree(AConnection, ARoot), nullptr));
    if (!tree)
        return std::nullopt;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = count - 1; i >= 0; --i) {
        const auto attributes = Reply(xcb_get_window_attributes_reply(
            AConnection, xcb_get_window_attributes(AConnection, children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        if (WindowName(AConnection, children[i], ANetWmName, AUtf8).rfind(ATitle, 0) == 0)
            return children[i];
    }
    return std::nullopt;
}

// Whether the window's top-left strip, as the screen shows it, holds more than one colour.
bool StripIsPainted(xcb_connection_t *AConnection, xcb_window_t AWindow)
{
    const auto geometry =
        Reply(xcb_get_geometry_reply(AConnection, xcb_get_geometry(AConnection, AWindow), nullptr));
    if (!geometry || geometry->width == 0 || geometry->height == 0)
        return false;
    const uint16_t width = std::min<uint16_t>(geometry->width, 300);
    const uint16_t height = std::min<uint16_t>(geometry->height, 30);
    const auto image = Reply(xcb_get_image_reply(
        AConnection,
        xcb_get_image(AConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, AWindow, 0, 0, width, height, ~0u), nullptr));
    if (!image || geometry->depth < 24)
        return false;
    const auto *pixels = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image.get()));
    const int count = xcb_get_image_data_length(image.get()) / 4;
    std::set<uint32_t> colours;
    for (int i = 0; i < count && colours.size() < 2; ++i)
        colours.insert(pixels[i] & 0x00FFFFFFu);
    return colours.size() >= 2;
}

void AskToClose(xcb_connection_t *AConnection, xcb_window_t AWindow)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = AWindow;
    event.type = Atom(AConnection, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(AConnection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(AConnection, 0, AWindow, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    xcb_flush(AConnection);
}

// Waits for the child to end, up to AMs; false when it is still running.
bool WaitForExit(pid_t AChild, int AMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(AMs);
    while (Clock::now() < deadline) {
        int status = 0;
        const pid_t done = waitpid(AChild, &status, WNOHANG);
        if (done == AChild || (done < 0 && errno == ECHILD))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<TOptions> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: %s --title TEXT [--timeout MS] [--linger MS] -- PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, options->FProgram[0], nullptr, nullptr, options->FProgram.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", options->FProgram[0]);
        return 2;
    }

    std::optional<double> paintedMs;
    std::optional<xcb_window_t> window;
    while (!paintedMs && Clock::now() - start < std::chrono::milliseconds(options->FTimeoutMs)) {
        window = FindWindow(connection, root, options->FTitle, netWmName, utf8);
        if (window && StripIsPainted(connection, *window)) {
            paintedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "the program ended before it showed its window\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    if (paintedMs && options->FLingerMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(options->FLingerMs));
    // A polite close first, so that the program saves what it keeps; then a hard end.
    if (window)
        AskToClose(connection, *window);
    if (!WaitForExit(child, 30000)) {
        kill(child, SIGKILL);
        WaitForExit(child, 5000);
        std::fprintf(stderr, "the program did not end when asked to close\n");
    }
    xcb_disconnect(connection);
    if (!paintedMs) {
        std::fprintf(stderr, "no painted window named \"%s...\" within %d ms\n", options->FTitle.c_str(),
                     options->FTimeoutMs);
        return 1;
    }
    std::printf("%.0f\n", *paintedMs);
    return 0;
}

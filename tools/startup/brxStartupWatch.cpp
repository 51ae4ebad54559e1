// Times a program from its start to its first painted window, watching from outside
// through the X server: it starts the program, looks for a mapped top-level window whose
// name begins with the given text, and takes the moment the window's top-left strip shows
// drawn content (more than one colour) as the first paint. Then it asks the window to
// close, as a window manager does, and waits for the program to end.
//
//   startup_watch --title TEXT [--timeout MS] [--linger MS] -- PROGRAM [ARGS...]
//
// Prints the milliseconds from start to first paint, or fails with a reason.

#include "tools/startup/brxTXcbWindows.h"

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

constexpr auto Atom = &brxTXcbWindows::Atom;
constexpr auto WindowName = &brxTXcbWindows::WindowName;
template <class T> auto Reply(T *AReply)
{
    return brxTXcbWindows::Reply(AReply);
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
        brxTXcbWindows::AskToClose(connection, *window);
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

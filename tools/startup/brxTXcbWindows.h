#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

// What the tools and tests that look at a program's windows from outside, through the X
// server, ask of it: atoms, a window's title, and the close a window manager asks for.
class brxTXcbWindows
{
public:
    // A reply of xcb, freed with the object.
    template <class T> using TReply = std::unique_ptr<T, decltype(&std::free)>;
    template <class T> static TReply<T> Reply(T *AReply) { return TReply<T>(AReply, &std::free); }

    static xcb_atom_t Atom(xcb_connection_t *AConnection, const char *AName);
    // The window's title: _NET_WM_NAME (UTF-8), else WM_NAME; empty when it has none. The
    // atoms _NET_WM_NAME and UTF8_STRING are the caller's, who asks often.
    static std::string WindowName(xcb_connection_t *AConnection, xcb_window_t AWindow, xcb_atom_t ANetWmName,
                                  xcb_atom_t AUtf8);
    // Sends the window WM_DELETE_WINDOW, as a window manager's close button does.
    static void AskToClose(xcb_connection_t *AConnection, xcb_window_t AWindow);
};

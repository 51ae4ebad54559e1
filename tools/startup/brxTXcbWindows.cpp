/*
 * Wraps the few X requests needed to identify a window and ask it to close. Each query blocks
 * until its reply arrives, and a failed one becomes an empty result, not an error.
 */
#include "tools/startup/brxTXcbWindows.h"

#include <cstring>
#include <utility>

// The 0 passed for only_if_exists makes the server create an atom it does not know yet.
xcb_atom_t brxTXcbWindows::Atom(xcb_connection_t *AConnection, const char *AName)
{
    const auto reply = Reply(xcb_intern_atom_reply(
        AConnection, xcb_intern_atom(AConnection, 0, static_cast<uint16_t>(std::strlen(AName)), AName), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string brxTXcbWindows::WindowName(xcb_connection_t *AConnection, xcb_window_t AWindow, xcb_atom_t ANetWmName,
                                       xcb_atom_t AUtf8)
{
    using TNameProperty = std::pair<xcb_atom_t, xcb_atom_t>;
    // The UTF-8 name is tried first; the older property is read only when that one is missing,
    // empty or of another type.
    for (const auto &[property, type] : {TNameProperty{ANetWmName, AUtf8}, TNameProperty{XCB_ATOM_WM_NAME, XCB_ATOM_STRING}}) {
        // The length counts 32-bit units, so at most 1024 bytes of a title are read.
        const auto reply = Reply(xcb_get_property_reply(
            AConnection, xcb_get_property(AConnection, 0, AWindow, property, type, 0, 256), nullptr));
        if (reply && xcb_get_property_value_length(reply.get()) > 0)
            return std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                               static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }
    return {};
}

void brxTXcbWindows::AskToClose(xcb_connection_t *AConnection, xcb_window_t AWindow)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = AWindow;
    event.type = Atom(AConnection, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(AConnection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(AConnection, 0, AWindow, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    // Requests are buffered, so without the flush the message could stay unsent while the caller
    // waits.
    xcb_flush(AConnection);
}

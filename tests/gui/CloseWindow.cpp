// SPDX-License-Identifier: Apache-2.0
// Asks the windows of one program to close, as a window manager's close button does: a
// WM_DELETE_WINDOW message to each top-level window on $DISPLAY that is mapped and whose title
// starts with TITLE_START (a page's title follows the program's name). Tests quit a program on a
// real display this way, through its own way out.
//   quillane_close_window TITLE_START    exit 0: asked at least one window; 1: none found; 2: no display

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <xcb/xcb.h>

namespace {

// Interns the name with only_if_exists set to 0, so the server creates the atom if it does not
// exist yet; a failed request gives XCB_ATOM_NONE. The reply is allocated by xcb and must be freed
// by the caller, and std::free of a null reply does nothing.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The length argument counts 32-bit units, so 1024 reads at most 4096 bytes. Any property type is
// accepted, which covers both UTF8_STRING and STRING titles. Only 8-bit data is returned; a
// missing property or any other format gives an empty string.
std::string Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    std::string value;
    if (reply && reply->format == 8)
        value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return value;
}

// VIEWABLE means the window and all its ancestors are mapped. A window that is only mapped under
// an unmapped parent, or a failed reply, counts as not mapped.
bool Mapped(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return mapped;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: quillane_close_window TITLE_START\n", stderr);
        return 2;
    }
    const std::string title = argv[1];
    // A null display name makes xcb read $DISPLAY. On failure xcb returns a connection in an error
    // state rather than null, and that connection still has to be disconnected.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("quillane_close_window: cannot open the display\n", stderr);
        xcb_disconnect(connection);
        return 2;
    }
    // Only the first screen's root is searched.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = Atom(connection, "WM_DELETE_WINDOW");
    const xcb_atom_t netName = Atom(connection, "_NET_WM_NAME");

    int asked = 0;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    // A failed tree query leaves count at 0, so nothing is asked and the exit code is 1.
    const int count = tree ? xcb_query_tree_children_length(tree) : 0;
    const xcb_window_t* children = tree ? xcb_query_tree_children(tree) : nullptr;
    for (int i = 0; i < count; ++i) {
        const xcb_window_t window = children[i];
        // Either title may match. An empty TITLE_START matches every mapped child, because any
        // string, including an empty one, starts with "".
        if (!Mapped(connection, window) ||
            (!Property(connection, window, netName).starts_with(title) &&
             !Property(connection, window, XCB_ATOM_WM_NAME).starts_with(title)))
            continue;
        xcb_client_message_event_t message;
        // Zeroing clears the sequence number and the unused data32[2..4].
        std::memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols;
        message.data.data32[0] = deleteWindow;
        message.data.data32[1] = XCB_CURRENT_TIME;
        // With propagation off and an empty event mask, the X server delivers the event to the
        // client that created the window.
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        ++asked;
    }
    std::free(tree);
    // Without the flush, the buffered send_event requests could be dropped when the connection
    // closes.
    xcb_flush(connection);
    xcb_disconnect(connection);
    if (asked == 0)
        std::fprintf(stderr, "quillane_close_window: no mapped window whose title starts with \"%s\"\n",
                     title.c_str());
    // The count is of windows asked to close, not of windows that actually closed.
    return asked > 0 ? 0 : 1;
}

#include "remotedesktop/ProcessWindow.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
template<typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection,
                                                                     xcb_intern_atom(connection, 0, std::strlen(name),
                                                                                     name),
                                                                     nullptr),
                                               &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The words of a 32-bit property of the window.
std::vector<uint32_t> words(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection,
                                                                       xcb_get_property(connection, 0, window, property,
                                                                                        type, 0, 4096),
                                                                       nullptr),
                                                &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto *value = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(value, value + (xcb_get_property_value_length(reply.get()) / 4));
}

// The windows the window manager manages, or without one the root's children.
std::vector<uint32_t> topWindows(xcb_connection_t *connection, xcb_window_t root)
{
    std::vector<uint32_t> managed = words(connection, root, atom(connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    if (!managed.empty())
        return managed;
    const Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, root),
                                                                  nullptr),
                                             &std::free);
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    return std::vector<uint32_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

struct XScreen {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
};

XScreen xScreen()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    return {connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root};
}

xcb_window_t windowOf(const XScreen &x, qint64 processId)
{
    const xcb_atom_t pidAtom = atom(x.connection, "_NET_WM_PID");
    for (const uint32_t window : topWindows(x.connection, x.root)) {
        const std::vector<uint32_t> pid = words(x.connection, window, pidAtom, XCB_ATOM_CARDINAL);
        if (!pid.empty() && pid.front() == processId)
            return window;
    }
    return XCB_WINDOW_NONE;
}
} // namespace

bool processShowsWindow(qint64 processId)
{
    const XScreen x = xScreen();
    return x.connection && windowOf(x, processId) != XCB_WINDOW_NONE;
}

bool bringProcessWindowForward(qint64 processId)
{
    const XScreen x = xScreen();
    const xcb_window_t window = x.connection ? windowOf(x, processId) : xcb_window_t(XCB_WINDOW_NONE);
    if (window == XCB_WINDOW_NONE)
        return false;
    // As a taskbar asks it: source 2, which window managers do not hold for focus stealing.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(x.connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x.connection, 0, x.root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(x.connection);
    return true;
}

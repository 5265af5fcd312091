// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "WindowWatcher.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <poll.h>

namespace {

using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

Event NextEvent(xcb_connection_t* connection)
{
    return Event(xcb_poll_for_event(connection), &std::free);
}

// Windows the window manager leaves alone (menus, tooltips) are not the program's window.
bool IsTopLevelMap(const xcb_generic_event_t& event)
{
    if ((event.response_type & 0x7F) != XCB_MAP_NOTIFY)
        return false;
    return !reinterpret_cast<const xcb_map_notify_event_t&>(event).override_redirect;
}

} // namespace

WindowWatcher::WindowWatcher()
{
    if (!std::getenv("DISPLAY"))
        return;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    // Children of the root window are the top-level windows; their map events reach the root's
    // substructure listeners.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    m_connection = connection;
}

WindowWatcher::~WindowWatcher()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

void WindowWatcher::Forget()
{
    while (NextEvent(m_connection))
        ;
}

bool WindowWatcher::WaitForMappedWindow(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    for (;;) {
        while (const Event event = NextEvent(m_connection)) {
            if (IsTopLevelMap(*event))
                return true;
        }
        if (xcb_connection_has_error(m_connection))
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || ::poll(&descriptor, 1, int(left.count()) + 1) == 0)
            return false;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <chrono>

struct xcb_connection_t;

// Listens on the X display named by DISPLAY for top-level windows being mapped: the moment a
// started program's window appears on screen. Meant for a display of its own (the bench starts an
// Xvfb), where no other program maps windows.
class WindowWatcher {
public:
    WindowWatcher();
    ~WindowWatcher();
    WindowWatcher(const WindowWatcher&) = delete;
    WindowWatcher& operator=(const WindowWatcher&) = delete;

    [[nodiscard]] bool Connected() const { return m_connection != nullptr; }

    // Drops whatever happened on the display so far.
    void Forget();
    // Waits until a window that is not a menu or tooltip is mapped; false after the timeout.
    [[nodiscard]] bool WaitForMappedWindow(std::chrono::milliseconds timeout);

private:
    xcb_connection_t* m_connection = nullptr;
};

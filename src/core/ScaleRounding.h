// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>
#include <QList>
#include <Qt>

// What start-up knows of the windowing system before Qt connects to one: the command line after
// the program's name, and the environment.
struct WindowingEnvironment {
    QList<QByteArray> arguments;
    QByteArray qpaPlatform;  // QT_QPA_PLATFORM
    bool waylandDisplaySet = false;  // WAYLAND_DISPLAY
    QByteArray sessionType;  // XDG_SESSION_TYPE
};

// How the desktop's scale becomes the window's. The cells and their labels are pixel art: on X11
// Qt derives the scale from the desktop's DPI, and rounding it to a whole factor keeps every
// pixel the same size. A Wayland compositor states the scale itself, and at a fractional one it
// resamples whatever the window draws at any other scale, blurring every edge: there the window
// draws at the compositor's scale, hard-edged, some pixels a screen pixel wider than others.
// Which of the two Qt connects to is decided as QGuiApplication decides it: the -platform option,
// else QT_QPA_PLATFORM, else Wayland on a Wayland desktop and X11 otherwise, where each names a
// list of platforms separated by ';' that Qt tries in turn.
[[nodiscard]] Qt::HighDpiScaleFactorRoundingPolicy ScaleFactorRounding(const WindowingEnvironment& environment);

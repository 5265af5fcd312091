// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>
#include <QList>
#include <Qt>

// What start-up knows of the windowing system before Qt connects to one: the command line after
// the program's name, the environment, and where this Qt keeps its plugins.
struct WindowingEnvironment {
    QList<QByteArray> arguments;
    QByteArray qpaPlatform;  // QT_QPA_PLATFORM
    bool waylandDisplaySet = false;  // WAYLAND_DISPLAY
    QByteArray sessionType;  // XDG_SESSION_TYPE
    QByteArray pluginPath;  // QT_PLUGIN_PATH: folders separated by ':', each holding a platforms folder
    QByteArray platformPluginPath;  // QT_QPA_PLATFORM_PLUGIN_PATH: a folder of platform plugins
    QByteArray builtInPluginFolder;  // the plugins folder Qt was installed with
};

// The folders Qt searches for its platform plugins, in its order: the -platformpluginpath option
// or else QT_QPA_PLATFORM_PLUGIN_PATH, then the platforms folder in QT_PLUGIN_PATH's folders and
// in Qt's own plugins folder.
[[nodiscard]] QList<QByteArray> PlatformPluginFolders(const WindowingEnvironment& environment);

// How the desktop's scale becomes the window's. The cells and their labels are pixel art: on X11
// Qt derives the scale from the desktop's DPI, and rounding it to a whole factor keeps every
// pixel the same size. A Wayland compositor states the scale itself, and at a fractional one it
// resamples whatever the window draws at any other scale, blurring every edge: there the window
// draws at the compositor's scale, hard-edged, some pixels a screen pixel wider than others.
// Which of the two Qt connects to is decided as QGuiApplication decides it: the -platform option,
// else QT_QPA_PLATFORM, else Wayland on a Wayland desktop and X11 otherwise, where each names a
// list of platforms separated by ';' that Qt tries in turn. Wayland needs its plugin, which
// Debian packages apart from Qt: where none of the platform plugin files (the names found in
// PlatformPluginFolders) is a Wayland one, Qt goes on to X11, or, told to use nothing but Wayland,
// does not start at all.
// The rounding takes effect only when it is set before Qt connects to the windowing system;
// QT_SCALE_FACTOR still multiplies the result, and QT_SCALE_FACTOR_ROUNDING_POLICY, when set,
// takes precedence.
[[nodiscard]] Qt::HighDpiScaleFactorRoundingPolicy ScaleFactorRounding(const WindowingEnvironment& environment,
                                                                       const QList<QByteArray>& platformPluginFiles);

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ScaleRounding.h"

#include <algorithm>

namespace {

QByteArray FirstPlatformName(const QByteArray& platforms)
{
    return platforms.split(';').constFirst().split(':').constFirst().trimmed();
}

// The value of the last such option; Qt takes "--platform" as "-platform", and so on.
QByteArray OptionValue(const QList<QByteArray>& arguments, const QByteArray& option)
{
    QByteArray value;
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == '-' + option || arguments[i] == "--" + option)
            value = arguments[++i];
    }
    return value;
}

// Debian's qt6-wayland installs the plugin as libqwayland-generic.so and, for OpenGL, the same
// beside it with -egl and -xcomposite-* in the name.
bool IsWaylandPlugin(const QByteArray& fileName)
{
    return fileName.startsWith("libqwayland") && fileName.endsWith(".so");
}

bool TriesWaylandFirst(const WindowingEnvironment& environment)
{
    QByteArray platforms = OptionValue(environment.arguments, "platform");
    if (platforms.isEmpty())
        platforms = environment.qpaPlatform;
    if (platforms.isEmpty())
        return environment.waylandDisplaySet || environment.sessionType == "wayland";
    return FirstPlatformName(platforms).startsWith("wayland");
}

}  // namespace

QList<QByteArray> PlatformPluginFolders(const WindowingEnvironment& environment)
{
    QList<QByteArray> folders;
    QByteArray platformFolder = OptionValue(environment.arguments, "platformpluginpath");
    if (platformFolder.isEmpty())
        platformFolder = environment.platformPluginPath;
    if (!platformFolder.isEmpty())
        folders << platformFolder;
    for (const QByteArray& folder : environment.pluginPath.split(':')) {
        if (!folder.isEmpty())
            folders << folder + "/platforms";
    }
    if (!environment.builtInPluginFolder.isEmpty())
        folders << environment.builtInPluginFolder + "/platforms";
    return folders;
}

Qt::HighDpiScaleFactorRoundingPolicy ScaleFactorRounding(const WindowingEnvironment& environment,
                                                         const QList<QByteArray>& platformPluginFiles)
{
    const bool waylandPlugin = std::any_of(platformPluginFiles.cbegin(), platformPluginFiles.cend(), IsWaylandPlugin);
    return waylandPlugin && TriesWaylandFirst(environment) ? Qt::HighDpiScaleFactorRoundingPolicy::PassThrough
                                                           : Qt::HighDpiScaleFactorRoundingPolicy::Round;
}

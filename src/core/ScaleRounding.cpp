// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ScaleRounding.h"

namespace {

QByteArray FirstPlatformName(const QByteArray& platforms)
{
    return platforms.split(';').constFirst().split(':').constFirst().trimmed();
}

// The value of the last -platform option; Qt takes "--platform" the same.
QByteArray PlatformOption(const QList<QByteArray>& arguments)
{
    QByteArray platform;
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-platform" || arguments[i] == "--platform")
            platform = arguments[++i];
    }
    return platform;
}

bool TriesWaylandFirst(const WindowingEnvironment& environment)
{
    QByteArray platforms = PlatformOption(environment.arguments);
    if (platforms.isEmpty())
        platforms = environment.qpaPlatform;
    if (platforms.isEmpty())
        return environment.waylandDisplaySet || environment.sessionType == "wayland";
    return FirstPlatformName(platforms).startsWith("wayland");
}

}  // namespace

Qt::HighDpiScaleFactorRoundingPolicy ScaleFactorRounding(const WindowingEnvironment& environment)
{
    return TriesWaylandFirst(environment) ? Qt::HighDpiScaleFactorRoundingPolicy::PassThrough
                                          : Qt::HighDpiScaleFactorRoundingPolicy::Round;
}

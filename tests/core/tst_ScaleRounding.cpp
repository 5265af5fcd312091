// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ScaleRounding.h"

#include <QTest>

class tst_ScaleRounding : public QObject {
    Q_OBJECT
private slots:
    void scaleFactorRounding_data();
    void scaleFactorRounding();
    void roundsWithoutTheWaylandPlugin_data();
    void roundsWithoutTheWaylandPlugin();
    void platformPluginFolders_data();
    void platformPluginFolders();
};

namespace {

using Names = QList<QByteArray>;
using Policy = Qt::HighDpiScaleFactorRoundingPolicy;

// The platform plugins of a Debian system with qt6-wayland installed.
const Names withWayland{"libqeglfs.so", "libqoffscreen.so", "libqwayland-egl.so", "libqwayland-generic.so",
                        "libqxcb.so"};

}  // namespace

void tst_ScaleRounding::scaleFactorRounding_data()
{
    using Args = QList<QByteArray>;
    QTest::addColumn<Args>("arguments");
    QTest::addColumn<QByteArray>("qpaPlatform");
    QTest::addColumn<bool>("waylandDisplaySet");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<Policy>("rounding");
    const Policy whole = Policy::Round;
    const Policy exact = Policy::PassThrough;

    QTest::newRow("X11 desktop") << Args{} << QByteArray() << false << QByteArray("x11") << whole;
    QTest::newRow("nothing known") << Args{} << QByteArray() << false << QByteArray() << whole;
    QTest::newRow("Wayland desktop") << Args{} << QByteArray() << true << QByteArray("wayland") << exact;
    QTest::newRow("a Wayland display alone") << Args{} << QByteArray() << true << QByteArray() << exact;
    QTest::newRow("a Wayland desktop type alone") << Args{} << QByteArray() << false << QByteArray("wayland") << exact;
    QTest::newRow("QT_QPA_PLATFORM=xcb on a Wayland desktop")
        << Args{} << QByteArray("xcb") << true << QByteArray("wayland") << whole;
    QTest::newRow("QT_QPA_PLATFORM=wayland") << Args{} << QByteArray("wayland") << false << QByteArray() << exact;
    QTest::newRow("QT_QPA_PLATFORM with X11 as the fallback")
        << Args{} << QByteArray("wayland;xcb") << false << QByteArray() << exact;
    QTest::newRow("QT_QPA_PLATFORM with Wayland as the fallback")
        << Args{} << QByteArray("xcb;wayland") << true << QByteArray("wayland") << whole;
    QTest::newRow("QT_QPA_PLATFORM with options")
        << Args{} << QByteArray("wayland:foo") << false << QByteArray() << exact;
    QTest::newRow("QT_QPA_PLATFORM=wayland-egl")
        << Args{} << QByteArray("wayland-egl") << false << QByteArray() << exact;
    QTest::newRow("QT_QPA_PLATFORM=offscreen on a Wayland desktop")
        << Args{} << QByteArray("offscreen") << true << QByteArray("wayland") << whole;
    QTest::newRow("-platform over QT_QPA_PLATFORM")
        << Args{"-platform", "xcb", "game.nes"} << QByteArray("wayland") << true << QByteArray("wayland") << whole;
    QTest::newRow("--platform over an X11 desktop")
        << Args{"game.nes", "--platform", "wayland"} << QByteArray() << false << QByteArray("x11") << exact;
    QTest::newRow("the last -platform counts")
        << Args{"-platform", "wayland", "-platform", "xcb"} << QByteArray() << true << QByteArray() << whole;
    QTest::newRow("-platform without a value is no choice")
        << Args{"-platform"} << QByteArray() << true << QByteArray("wayland") << exact;
    QTest::newRow("a file named like the option's value")
        << Args{"wayland"} << QByteArray() << false << QByteArray("x11") << whole;
}

void tst_ScaleRounding::scaleFactorRounding()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QByteArray, qpaPlatform);
    QFETCH(bool, waylandDisplaySet);
    QFETCH(QByteArray, sessionType);
    QFETCH(Qt::HighDpiScaleFactorRoundingPolicy, rounding);
    QCOMPARE(ScaleFactorRounding({arguments, qpaPlatform, waylandDisplaySet, sessionType, {}, {}, {}}, withWayland), rounding);
}

// Qt on a Wayland desktop goes on to X11 when it finds no Wayland plugin, and there the window must
// round like any X11 window.
void tst_ScaleRounding::roundsWithoutTheWaylandPlugin_data()
{
    QTest::addColumn<QByteArray>("qpaPlatform");
    QTest::addColumn<Names>("pluginFiles");
    QTest::addColumn<Policy>("rounding");
    const Names withoutWayland{"libqeglfs.so", "libqoffscreen.so", "libqxcb.so"};

    QTest::newRow("installed") << QByteArray() << withWayland << Policy::PassThrough;
    QTest::newRow("missing") << QByteArray() << withoutWayland << Policy::Round;
    QTest::newRow("missing, X11 the fallback") << QByteArray("wayland;xcb") << withoutWayland << Policy::Round;
    QTest::newRow("no plugins found at all") << QByteArray() << Names{} << Policy::Round;
    QTest::newRow("only the OpenGL one") << QByteArray() << Names{"libqxcb.so", "libqwayland-egl.so"}
                                         << Policy::PassThrough;
    QTest::newRow("its debug symbols alone") << QByteArray() << Names{"libqxcb.so", "libqwayland-generic.so.debug"}
                                             << Policy::Round;
}

void tst_ScaleRounding::roundsWithoutTheWaylandPlugin()
{
    QFETCH(QByteArray, qpaPlatform);
    QFETCH(Names, pluginFiles);
    QFETCH(Policy, rounding);
    QCOMPARE(ScaleFactorRounding({{}, qpaPlatform, true, "wayland", {}, {}, {}}, pluginFiles), rounding);
}

void tst_ScaleRounding::platformPluginFolders_data()
{
    QTest::addColumn<Names>("arguments");
    QTest::addColumn<QByteArray>("pluginPath");
    QTest::addColumn<QByteArray>("platformPluginPath");
    QTest::addColumn<Names>("folders");
    const QByteArray qt = "/usr/lib/x86_64-linux-gnu/qt6/plugins";

    QTest::newRow("Qt's own") << Names{} << QByteArray() << QByteArray() << Names{qt + "/platforms"};
    QTest::newRow("QT_PLUGIN_PATH first, in order, empty entries skipped")
        << Names{} << QByteArray("/opt/a::/opt/b:") << QByteArray()
        << Names{"/opt/a/platforms", "/opt/b/platforms", qt + "/platforms"};
    QTest::newRow("QT_QPA_PLATFORM_PLUGIN_PATH before all")
        << Names{} << QByteArray("/opt/a") << QByteArray("/opt/p")
        << Names{"/opt/p", "/opt/a/platforms", qt + "/platforms"};
    QTest::newRow("-platformpluginpath over QT_QPA_PLATFORM_PLUGIN_PATH")
        << Names{"-platformpluginpath", "/opt/o", "game.nes"} << QByteArray() << QByteArray("/opt/p")
        << Names{"/opt/o", qt + "/platforms"};
    QTest::newRow("--platformpluginpath without a value")
        << Names{"--platformpluginpath"} << QByteArray() << QByteArray("/opt/p")
        << Names{"/opt/p", qt + "/platforms"};
}

void tst_ScaleRounding::platformPluginFolders()
{
    QFETCH(Names, arguments);
    QFETCH(QByteArray, pluginPath);
    QFETCH(QByteArray, platformPluginPath);
    QFETCH(Names, folders);
    WindowingEnvironment environment;
    environment.arguments = arguments;
    environment.pluginPath = pluginPath;
    environment.platformPluginPath = platformPluginPath;
    environment.builtInPluginFolder = "/usr/lib/x86_64-linux-gnu/qt6/plugins";
    QCOMPARE(PlatformPluginFolders(environment), folders);
}

QTEST_GUILESS_MAIN(tst_ScaleRounding)
#include "tst_ScaleRounding.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ScaleRounding.h"

#include <QTest>

class tst_ScaleRounding : public QObject {
    Q_OBJECT
private slots:
    void scaleFactorRounding_data();
    void scaleFactorRounding();
};

void tst_ScaleRounding::scaleFactorRounding_data()
{
    using Args = QList<QByteArray>;
    using Policy = Qt::HighDpiScaleFactorRoundingPolicy;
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
    QCOMPARE(ScaleFactorRounding({arguments, qpaPlatform, waylandDisplaySet, sessionType}), rounding);
}

QTEST_GUILESS_MAIN(tst_ScaleRounding)
#include "tst_ScaleRounding.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "AboutBoxPosition.h"

#include <QTest>

class tst_AboutBoxPosition : public QObject {
    Q_OBJECT

private slots:
    void position_data();
    void position();
};

void tst_AboutBoxPosition::position_data()
{
    QTest::addColumn<QPoint>("requested");
    QTest::addColumn<QSize>("boxSize");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");

    const QRect screen(0, 0, 1024, 768);
    const QSize box(300, 120);
    QTest::newRow("both coordinates kept") << QPoint(242, 157) << box << screen << QPoint(242, 157);
    QTest::newRow("zero is not negative") << QPoint(0, 0) << box << screen << QPoint(0, 0);
    QTest::newRow("beyond the screen is kept") << QPoint(2000, 900) << box << screen << QPoint(2000, 900);
    QTest::newRow("negative x centres horizontally") << QPoint(-1, 157) << box << screen << QPoint(362, 157);
    QTest::newRow("negative y centres vertically") << QPoint(242, -30) << box << screen << QPoint(242, 324);
    QTest::newRow("both negative centres") << QPoint(-50, -50) << box << screen << QPoint(362, 324);
    QTest::newRow("odd difference rounds down") << QPoint(-1, -1) << QSize(301, 121) << screen << QPoint(361, 323);
    QTest::newRow("centred on a screen away from the origin")
        << QPoint(-1, -1) << box << QRect(1024, 100, 800, 600) << QPoint(1274, 340);
    QTest::newRow("box larger than the screen")
        << QPoint(-1, 10) << QSize(1200, 120) << screen << QPoint(-88, 10);
}

void tst_AboutBoxPosition::position()
{
    QFETCH(QPoint, requested);
    QFETCH(QSize, boxSize);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(AboutBoxPosition(requested, boxSize, screen), expected);
}

QTEST_GUILESS_MAIN(tst_AboutBoxPosition)

#include "tst_AboutBoxPosition.moc"

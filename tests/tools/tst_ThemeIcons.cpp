// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include <QImage>
#include <QSet>
#include <QTest>

// The icon the desktop shows in menus and task bars, at every size the build makes.
class tst_ThemeIcons : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sizes_data();
    void sizes();

private:
    QImage m_source;
};

void tst_ThemeIcons::initTestCase()
{
    m_source = QImage(QStringLiteral(TINTWRIGHT_ICON_SOURCE)).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!m_source.isNull());
}

void tst_ThemeIcons::sizes_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

// Scaled without smoothing, the icon keeps its hard edges: no colour appears that the picture
// does not have, and whole multiples repeat every source pixel as a square block.
void tst_ThemeIcons::sizes()
{
    QFETCH(int, size);
    const QString path = QStringLiteral(TINTWRIGHT_ICON_THEME_DIR "/%1x%1/apps/tintwright.png").arg(size);
    const QImage icon = QImage(path).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!icon.isNull(), qPrintable(path));
    QCOMPARE(icon.size(), QSize(size, size));

    QSet<QRgb> sourceColours;
    for (int y = 0; y < m_source.height(); ++y)
        for (int x = 0; x < m_source.width(); ++x)
            sourceColours.insert(m_source.pixel(x, y));
    const bool wholeMultiple = size % m_source.width() == 0;
    const int factor = size / m_source.width();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            QVERIFY2(sourceColours.contains(pixel), qPrintable(QStringLiteral("blended colour at %1,%2").arg(x).arg(y)));
            if (wholeMultiple)
                QCOMPARE(pixel, m_source.pixel(x / factor, y / factor));
        }
    }
}

QTEST_GUILESS_MAIN(tst_ThemeIcons)
#include "tst_ThemeIcons.moc"

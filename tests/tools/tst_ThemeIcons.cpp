// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <QSet>
#include <QTest>

// The icon the desktop shows in menus, panels and file lists, at every size the build makes.
class tst_ThemeIcons : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sizes_data();
    void sizes();
    void keepsTheGrid_data();
    void keepsTheGrid();
    void scalableIsThePicture();

private:
    [[nodiscard]] static QImage readRgb(const QString& path);
    [[nodiscard]] static QImage installedIcon(int size);

    QImage m_picture;
};

namespace {
constexpr int pictureSize = 32;
constexpr int gridCells = 4;
constexpr int picturePitch = pictureSize / gridCells;

// Where a pixel of a cell at another size lies in the 32-pixel picture: the cell's line (the
// first pixels of every cell) stays the line, the rest spreads over the picture's inside.
[[nodiscard]] int picturePosition(int position, int pitch, int lineWidth)
{
    const int cell = position / pitch;
    const int inside = position % pitch;
    if (inside < lineWidth)
        return cell * picturePitch;
    return cell * picturePitch + 1 + (inside - lineWidth) * (picturePitch - 1) / (pitch - lineWidth);
}
}

QImage tst_ThemeIcons::readRgb(const QString& path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

QImage tst_ThemeIcons::installedIcon(int size)
{
    return readRgb(QStringLiteral(TINTWRIGHT_ICON_THEME_DIR "/%1x%1/apps/tintwright.png").arg(size));
}

void tst_ThemeIcons::initTestCase()
{
    m_picture = readRgb(QStringLiteral(TINTWRIGHT_ICON_SOURCES "/tintwright.xpm"));
    QCOMPARE(m_picture.size(), QSize(pictureSize, pictureSize));
}

void tst_ThemeIcons::sizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("source");
    for (const int size : {16, 24})
        QTest::addRow("%dx%d drawn", size, size) << size << QStringLiteral("tintwright-%1.xpm").arg(size);
    for (const int size : {32, 48, 64, 128, 256})
        QTest::addRow("%dx%d scaled", size, size) << size << QStringLiteral("tintwright.xpm");
}

// Scaled without smoothing, the icon keeps its hard edges: no colour appears that its picture
// does not have, and whole multiples repeat every source pixel as a square block. A drawn size is
// its picture pixel for pixel.
void tst_ThemeIcons::sizes()
{
    QFETCH(int, size);
    QFETCH(QString, source);
    const QImage picture = readRgb(QStringLiteral(TINTWRIGHT_ICON_SOURCES "/") + source);
    QVERIFY2(!picture.isNull(), qPrintable(source));
    const QImage icon = installedIcon(size);
    QCOMPARE(icon.size(), QSize(size, size));

    QSet<QRgb> pictureColours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            pictureColours.insert(picture.pixel(x, y));
    const bool wholeMultiple = size % picture.width() == 0;
    const int factor = size / picture.width();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            QVERIFY2(pictureColours.contains(pixel), qPrintable(QStringLiteral("blended colour at %1,%2").arg(x).arg(y)));
            if (wholeMultiple)
                QCOMPARE(pixel, picture.pixel(x / factor, y / factor));
        }
    }
}

void tst_ThemeIcons::keepsTheGrid_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

// At every size the icon is the 32-pixel picture's grid: four by four squares of its colours,
// each square one colour, with the black lines between them and the white frame round the
// selected square never thinner than a pixel. A 16-pixel icon scaled down from the picture loses
// every other row and column, and with them all the lines.
void tst_ThemeIcons::keepsTheGrid()
{
    QFETCH(int, size);
    const QImage icon = installedIcon(size);
    QCOMPARE(icon.size(), QSize(size, size));
    const int pitch = size / gridCells;
    const int lineWidth = (pitch + picturePitch - 1) / picturePitch;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int pictureX = picturePosition(x, pitch, lineWidth);
            const int pictureY = picturePosition(y, pitch, lineWidth);
            if (icon.pixel(x, y) != m_picture.pixel(pictureX, pictureY))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is #%3, where the picture has #%4 at %5,%6")
                                     .arg(x).arg(y)
                                     .arg(icon.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                     .arg(m_picture.pixel(pictureX, pictureY) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                     .arg(pictureX).arg(pictureY)));
        }
    }
}

// The scalable icon, drawn at the picture's own size, is the picture square for square.
void tst_ThemeIcons::scalableIsThePicture()
{
    QFile file(QStringLiteral(TINTWRIGHT_ICON_THEME_DIR "/scalable/apps/tintwright.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&file);
    QVERIFY(svg.readNextStartElement());
    QCOMPARE(svg.name(), QStringLiteral("svg"));
    QCOMPARE(svg.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 32 32"));
    QCOMPARE(svg.attributes().value(QStringLiteral("shape-rendering")), QStringLiteral("crispEdges"));
    QImage drawn(m_picture.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    while (svg.readNextStartElement()) {
        QCOMPARE(svg.name(), QStringLiteral("rect"));
        const auto number = [&svg](const char* name) { return svg.attributes().value(QLatin1String(name)).toInt(); };
        painter.fillRect(number("x"), number("y"), number("width"), number("height"),
                         QColor(svg.attributes().value(QStringLiteral("fill")).toString()));
        svg.skipCurrentElement();
    }
    painter.end();
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QCOMPARE(drawn, m_picture);
}

QTEST_GUILESS_MAIN(tst_ThemeIcons)
#include "tst_ThemeIcons.moc"

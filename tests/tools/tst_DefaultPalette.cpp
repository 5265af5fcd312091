// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

struct Colour {
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    [[nodiscard]] int Brightest() const { return std::max({Red, Green, Blue}); }
    [[nodiscard]] int Darkest() const { return std::min({Red, Green, Blue}); }
    [[nodiscard]] bool IsNeutral(int tolerance) const
    {
        return std::abs(Red - Green) <= tolerance && std::abs(Green - Blue) <= tolerance;
    }
    [[nodiscard]] double Luma() const { return 0.299 * Red + 0.587 * Green + 0.114 * Blue; }

    // The hue a colour picker shows: 0 red, 120 green, 240 blue.
    [[nodiscard]] double PickerHueDegrees() const
    {
        const double chroma = Brightest() - Darkest();
        if (chroma == 0.0)
            return 0.0;
        double sextant = 0.0;
        if (Brightest() == Red)
            sextant = std::fmod((Green - Blue) / chroma + 6.0, 6.0);
        else if (Brightest() == Green)
            sextant = (Blue - Red) / chroma + 2.0;
        else
            sextant = (Red - Green) / chroma + 4.0;
        return 60.0 * sextant;
    }

    // The angle on the NTSC colour wheel: the colour's I and Q components.
    [[nodiscard]] double WheelHueDegrees() const
    {
        const double i = 0.596 * Red - 0.274 * Green - 0.322 * Blue;
        const double q = 0.211 * Red - 0.523 * Green + 0.312 * Blue;
        return std::atan2(q, i) * 180.0 / std::numbers::pi;
    }
};

// The signed turn from one hue to the next, taking the short way round.
[[nodiscard]] double HueStep(double from, double to)
{
    double step = std::fmod(to - from, 360.0);
    if (step > 180.0)
        step -= 360.0;
    if (step < -180.0)
        step += 360.0;
    return step;
}

} // namespace

class tst_DefaultPalette : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fileIsExactlyOnePalette();
    void blackColours_data();
    void blackColours();
    void whiteColours_data();
    void whiteColours();
    void greyColours_data();
    void greyColours();
    void rowsBrightenDownwards_data();
    void rowsBrightenDownwards();
    void huesWalkTheWheelInOrder_data();
    void huesWalkTheWheelInOrder();
    void huesSitWhereTheNesPutsThem_data();
    void huesSitWhereTheNesPutsThem();

private:
    [[nodiscard]] Colour Entry(int index) const;

    QByteArray m_bytes;
};

void tst_DefaultPalette::initTestCase()
{
    QFile file(QStringLiteral(TINTWRIGHT_DEFAULT_PALETTE));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    m_bytes = file.readAll();
    QVERIFY2(m_bytes.size() >= 192,
             qPrintable(QStringLiteral("only %1 bytes, too few for 64 colours").arg(m_bytes.size())));
}

Colour tst_DefaultPalette::Entry(int index) const
{
    const auto byte = [this](int offset) { return static_cast<uint8_t>(m_bytes.at(offset)); };
    return {byte(3 * index), byte(3 * index + 1), byte(3 * index + 2)};
}

void tst_DefaultPalette::fileIsExactlyOnePalette()
{
    QCOMPARE(m_bytes.size(), 192);
}

void tst_DefaultPalette::blackColours_data()
{
    QTest::addColumn<int>("index");
    for (const int index : {0x0D, 0x1D, 0x0E, 0x0F, 0x1E, 0x1F, 0x2E, 0x2F, 0x3E, 0x3F})
        QTest::addRow("%02X", index) << index;
}

void tst_DefaultPalette::blackColours()
{
    QFETCH(int, index);
    const Colour colour = Entry(index);
    QVERIFY2(colour.Brightest() <= 16, qPrintable(QString::number(colour.Brightest())));
}

void tst_DefaultPalette::whiteColours_data()
{
    QTest::addColumn<int>("index");
    QTest::addRow("20") << 0x20;
    QTest::addRow("30") << 0x30;
}

void tst_DefaultPalette::whiteColours()
{
    QFETCH(int, index);
    const Colour colour = Entry(index);
    QVERIFY(colour.Darkest() >= 235);
    QVERIFY(colour.IsNeutral(4));
}

void tst_DefaultPalette::greyColours_data()
{
    QTest::addColumn<int>("index");
    for (const int index : {0x00, 0x10, 0x2D, 0x3D})
        QTest::addRow("%02X", index) << index;
}

void tst_DefaultPalette::greyColours()
{
    QFETCH(int, index);
    const Colour colour = Entry(index);
    QVERIFY(colour.IsNeutral(4));
    QVERIFY2(colour.Darkest() >= 40 && colour.Brightest() <= 220,
             qPrintable(QString::number(colour.Red)));
}

void tst_DefaultPalette::rowsBrightenDownwards_data()
{
    QTest::addColumn<QList<int>>("darkToBright");
    QTest::addRow("grey column") << QList<int>{0x00, 0x10, 0x20};
    QTest::addRow("low grey column") << QList<int>{0x1D, 0x2D, 0x3D};
    for (int column = 0x1; column <= 0xC; ++column)
        QTest::addRow("hue %X", column)
            << QList<int>{column, 0x10 + column, 0x20 + column, 0x30 + column};
}

void tst_DefaultPalette::rowsBrightenDownwards()
{
    QFETCH(QList<int>, darkToBright);
    for (qsizetype k = 1; k < darkToBright.size(); ++k) {
        const int darker = darkToBright.at(k - 1);
        const int brighter = darkToBright.at(k);
        QVERIFY2(Entry(darker).Luma() < Entry(brighter).Luma(),
                 qPrintable(QStringLiteral("%1 is not darker than %2")
                                .arg(darker, 2, 16, QLatin1Char('0'))
                                .arg(brighter, 2, 16, QLatin1Char('0'))));
    }
}

void tst_DefaultPalette::huesWalkTheWheelInOrder_data()
{
    QTest::addColumn<int>("row");
    QTest::addRow("row 1") << 1;
    QTest::addRow("row 2") << 2;
    QTest::addRow("row 3") << 3;
}

// Columns 1 to C are twelve hues a twelfth of a turn apart; going on from C back to 1 closes the
// circle. Each step must turn the same way by about 30 degrees, so no two hues merge or swap.
// Row 0 is left out: its colours are so dark that a tube cuts off their negative channels, and
// its greens 0x09 and 0x0A rightly come out alike.
void tst_DefaultPalette::huesWalkTheWheelInOrder()
{
    QFETCH(int, row);
    QList<double> steps;
    for (int column = 0x1; column <= 0xC; ++column) {
        const int next = column == 0xC ? 0x1 : column + 1;
        steps.append(HueStep(Entry(16 * row + column).WheelHueDegrees(),
                             Entry(16 * row + next).WheelHueDegrees()));
    }
    const double direction = steps.first() < 0 ? -1.0 : 1.0;
    for (qsizetype k = 0; k < steps.size(); ++k) {
        const double turn = direction * steps.at(k);
        QVERIFY2(turn >= 10.0 && turn <= 50.0,
                 qPrintable(QStringLiteral("column %1 to the next turns %2 degrees")
                                .arg(k + 1, 0, 16)
                                .arg(steps.at(k))));
    }
}

void tst_DefaultPalette::huesSitWhereTheNesPutsThem_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("pickerHue");
    QTest::addRow("1 blue") << 0x1 << 225.0;
    QTest::addRow("4 magenta") << 0x4 << 300.0;
    QTest::addRow("6 red") << 0x6 << 10.0;
    QTest::addRow("A green") << 0xA << 120.0;
    QTest::addRow("C cyan") << 0xC << 195.0;
}

// The order alone would pass a wheel turned by a few columns; these anchors pin it.
void tst_DefaultPalette::huesSitWhereTheNesPutsThem()
{
    QFETCH(int, column);
    QFETCH(double, pickerHue);
    for (int row = 0; row < 4; ++row) {
        const double hue = Entry(16 * row + column).PickerHueDegrees();
        QVERIFY2(std::abs(HueStep(pickerHue, hue)) <= 25.0,
                 qPrintable(QStringLiteral("row %1 has hue %2").arg(row).arg(hue)));
    }
}

QTEST_GUILESS_MAIN(tst_DefaultPalette)
#include "tst_DefaultPalette.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FormFixture.h"
#include "GridGeometry.h"
#include "HexLabelSheet.h"
#include "ImageWidget.h"
#include "RowScrollBar.h"
#include "ScrollBarPart.h"
#include "StatusPanel.h"

#include <QLabel>

class tst_CellGrid : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cellsShowTheirColour_data();
    void cellsShowTheirColour();
    void cursorIsFramedAndLabelled();
    void shortFileCellsAreBlack();
    void pressSelects_data();
    void pressSelects();
    void dragBeyondEdges_data();
    void dragBeyondEdges();
    void onlyTheLeftButtonSelects();
    void samePressRepaintsNothing();
    void emptyFileSelectsNothing();
    void paletteMarksCursorValue_data();
    void paletteMarksCursorValue();
    void colourPick_data();
    void colourPick();
    void pickBeforeOpenChangesNothing();
    void scrolling_data();
    void scrolling();
    void addressKeysBeforeOpen();
    void scrollBarTroughAndThumb();
    void wheelDoesNotScroll();

private:
    TForm1& Open(const QByteArray& bytes, const QString& name = QStringLiteral("game.nes"));
    QRgb Entry(int index) const;

    std::unique_ptr<FormFixture> m_fixture;
};

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

QRgb CellPixel(const TForm1& form, int cell)
{
    return form.ImageRom->Canvas().pixel(CellOrigin(cell) + QPoint(1, 1));
}

bool Framed(const ImageWidget& image, int square)
{
    const QPoint origin = CellOrigin(square);
    for (int i = 0; i < CellPixels; ++i) {
        for (const QPoint p : {origin + QPoint(i, 0), origin + QPoint(i, 15), origin + QPoint(0, i), origin + QPoint(15, i)}) {
            if (image.Canvas().pixel(p) != White)
                return false;
        }
    }
    return true;
}

// The label's pixels inside the square, compared with the sheet.
bool Labelled(const ImageWidget& image, int square, int value)
{
    static const HexLabelSheet sheet;
    const QPoint origin = CellOrigin(square) + QPoint(LabelLeftInCell, LabelTopInCell);
    for (int y = 0; y < LabelHeight; ++y) {
        for (int x = 0; x < LabelWidth; ++x) {
            const QRgb pixel = image.Canvas().pixel(origin + QPoint(x, y));
            switch (sheet.Pixel(value, x, y)) {
            case LabelPixel::Stroke:
                if (pixel != White)
                    return false;
                break;
            case LabelPixel::Outline:
                if (pixel != qRgb(64, 64, 64))
                    return false;
                break;
            case LabelPixel::Transparent:
                break;
            }
        }
    }
    return true;
}

int FramedSwatches(const TForm1& form)
{
    int count = 0;
    for (int swatch = 0; swatch < 64; ++swatch)
        count += Framed(*form.ImagePal, swatch) ? 1 : 0;
    return count;
}

} // namespace

void tst_CellGrid::init()
{
    m_fixture = std::make_unique<FormFixture>();
    m_fixture->Write(QStringLiteral("tintwright.pal"), DistinctPaletteFile());
}

void tst_CellGrid::cleanup()
{
    m_fixture.reset();
}

TForm1& tst_CellGrid::Open(const QByteArray& bytes, const QString& name)
{
    return m_fixture->Start({m_fixture->Write(name, bytes)});
}

QRgb tst_CellGrid::Entry(int index) const
{
    const QByteArray palette = DistinctPaletteFile();
    return qRgb(static_cast<uint8_t>(palette[3 * index]), static_cast<uint8_t>(palette[3 * index + 1]),
                static_cast<uint8_t>(palette[3 * index + 2]));
}

void tst_CellGrid::cellsShowTheirColour_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("entry");
    for (const int value : {0x00, 0x0F, 0x21, 0x3F})
        QTest::addRow("colour %02X", value) << value << value;
    for (const int value : {0x40, 0x80, 0x8F, 0xFF})
        QTest::addRow("%02X, not a colour", value) << value << 0x0F;
}

void tst_CellGrid::cellsShowTheirColour()
{
    QFETCH(int, value);
    QFETCH(int, entry);
    QByteArray bytes(512, '\x01');
    bytes[0x37] = static_cast<char>(value);
    TForm1& form = Open(bytes);
    QCOMPARE(CellPixel(form, 0x37), Entry(entry));
    QCOMPARE(CellPixel(form, 0x36), Entry(0x01));
    QCOMPARE(CellPixel(form, 0xFF), Entry(0x01));
}

void tst_CellGrid::cursorIsFramedAndLabelled()
{
    QByteArray bytes(512, '\x01');
    bytes[0x12] = '\x8F';
    TForm1& form = Open(bytes);
    QTest::mouseClick(form.ImageRom, Qt::LeftButton, {}, QPoint(35, 20));
    QVERIFY(Framed(*form.ImageRom, 0x12));
    QVERIFY(Labelled(*form.ImageRom, 0x12, 0x8F));
    QCOMPARE(CellPixel(form, 0x12), Entry(0x0F));
    QVERIFY(!Framed(*form.ImageRom, 0x11));
    QCOMPARE(form.StatusPanel0->text(), QStringLiteral("000012 : palette 8F"));
}

void tst_CellGrid::shortFileCellsAreBlack()
{
    TForm1& form = Open(QByteArray(100, '\x21'));
    QCOMPARE(CellPixel(form, 99), Entry(0x21));
    for (const int cell : {100, 101, 200, 255})
        QCOMPARE(CellPixel(form, cell), Black);
    QCOMPARE(form.StatusPanel1->text(), QStringLiteral("000000 / 000064"));

    QTest::mouseClick(form.ImageRom, Qt::LeftButton, {}, QPoint(250, 250));
    QCOMPARE(form.State().CursorAddress, 0);
}

void tst_CellGrid::pressSelects_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("address");
    QTest::newRow("the Part's example") << QPoint(35, 20) << 0x12;
    // QTest reads (0, 0) as "the centre", so the top-left corner is tested one pixel down.
    QTest::newRow("top-left") << QPoint(0, 1) << 0x00;
    QTest::newRow("last pixel of a cell") << QPoint(15, 15) << 0x00;
    QTest::newRow("first pixel of the next") << QPoint(16, 16) << 0x11;
    QTest::newRow("bottom-right") << QPoint(255, 255) << 0xFF;
}

void tst_CellGrid::pressSelects()
{
    QFETCH(QPoint, pixel);
    QFETCH(int, address);
    TForm1& form = Open(Counting(4096));
    QTest::mouseClick(form.ImageRom, Qt::LeftButton, {}, pixel);
    QCOMPARE(form.State().CursorAddress, address);
    QCOMPARE(form.ImageRom->LastCursorAddress, address);
    QCOMPARE(form.ImageRom->Dragging(), 0);
    QCOMPARE(form.StatusPanel0->text(), QStringLiteral("%1 : palette %2")
                                            .arg(address, 6, 16, QLatin1Char('0'))
                                            .arg(static_cast<uint8_t>(address * 3), 2, 16, QLatin1Char('0'))
                                            .toUpper()
                                            .replace(QStringLiteral("PALETTE"), QStringLiteral("palette")));
}

void tst_CellGrid::dragBeyondEdges_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("address");
    QTest::newRow("left of the image keeps the row") << QPoint(-40, 20) << 0x10;
    QTest::newRow("right of the image") << QPoint(900, 20) << 0x1F;
    QTest::newRow("above the image keeps the column") << QPoint(35, -5) << 0x02;
    QTest::newRow("below the image selects row 15") << QPoint(35, 1000) << 0xF2;
    QTest::newRow("beyond a corner") << QPoint(-1, -1) << 0x00;
}

void tst_CellGrid::dragBeyondEdges()
{
    QFETCH(QPoint, to);
    QFETCH(int, address);
    TForm1& form = Open(Counting(4096));
    QTest::mousePress(form.ImageRom, Qt::LeftButton, {}, QPoint(35, 20));
    QCOMPARE(form.ImageRom->Dragging(), 1);
    QTest::mouseMove(form.ImageRom, to);
    QCOMPARE(form.State().CursorAddress, address);
    QVERIFY(Framed(*form.ImageRom, address));
    QTest::mouseRelease(form.ImageRom, Qt::LeftButton, {}, to);
    QCOMPARE(form.ImageRom->Dragging(), 0);
    QTest::mouseMove(form.ImageRom, QPoint(100, 100));
    QCOMPARE(form.State().CursorAddress, address);
}

void tst_CellGrid::onlyTheLeftButtonSelects()
{
    TForm1& form = Open(Counting(4096));
    QTest::mouseClick(form.ImageRom, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseClick(form.ImageRom, Qt::MiddleButton, {}, QPoint(100, 100));
    QCOMPARE(form.State().CursorAddress, 0);
    QCOMPARE(form.ImageRom->LastCursorAddress, -1);
    QVERIFY(form.StatusPanel0->text().startsWith(QStringLiteral("000000 :")));
    QVERIFY(!Framed(*form.ImageRom, 0x66));
}

// A second press on the same cell must not repaint: a mark put into the picture survives it.
void tst_CellGrid::samePressRepaintsNothing()
{
    TForm1& form = Open(Counting(4096));
    QTest::mouseClick(form.ImageRom, Qt::LeftButton, {}, QPoint(35, 20));
    form.ImageRom->FillRect(QRect(200, 200, 1, 1), Rgb{1, 2, 3});
    QTest::mouseClick(form.ImageRom, Qt::LeftButton, {}, QPoint(36, 21));
    QCOMPARE(form.ImageRom->Canvas().pixel(200, 200), qRgb(1, 2, 3));
    QTest::mouseClick(form.ImageRom, Qt::LeftButton, {}, QPoint(52, 20));
    QCOMPARE(form.State().CursorAddress, 0x13);
    QVERIFY(form.ImageRom->Canvas().pixel(200, 200) != qRgb(1, 2, 3));
}

void tst_CellGrid::emptyFileSelectsNothing()
{
    m_fixture->Desktop.SetApplicationTitle(QString());
    TForm1& form = Open(QByteArray());
    QVERIFY(form.State().HasData());
    QTest::mouseClick(form.ImageRom, Qt::LeftButton, {}, QPoint(0, 0));
    QTest::mouseClick(form.ImagePal, Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(form.State().DataSize, 0);
    QCOMPARE(CellPixel(form, 0), Black);
    QCOMPARE(form.StatusPanel0->text(), QString());
    QCOMPARE(form.StatusPanel1->text(), QStringLiteral("000000 / 000000"));
    QCOMPARE(FramedSwatches(form), 0);
}

void tst_CellGrid::paletteMarksCursorValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("framed");
    QTest::newRow("0x21: row 2, column 1") << 0x21 << 0x21;
    QTest::newRow("0x00") << 0x00 << 0x00;
    QTest::newRow("0x3F") << 0x3F << 0x3F;
    QTest::newRow("0x40 marks nothing") << 0x40 << -1;
    QTest::newRow("0xFF marks nothing") << 0xFF << -1;
}

void tst_CellGrid::paletteMarksCursorValue()
{
    QFETCH(int, value);
    QFETCH(int, framed);
    QByteArray bytes(512, '\x05');
    bytes[0x12] = static_cast<char>(value);
    TForm1& form = Open(bytes);
    QCOMPARE(FramedSwatches(form), 0);
    QTest::mouseClick(form.ImageRom, Qt::LeftButton, {}, QPoint(35, 20));
    QCOMPARE(FramedSwatches(form), framed < 0 ? 0 : 1);
    if (framed >= 0) {
        QVERIFY(Framed(*form.ImagePal, framed));
        QVERIFY(Labelled(*form.ImagePal, framed, value));
    }
    for (const int swatch : {0x05, 0x10, 0x2A})
        QCOMPARE(form.ImagePal->Canvas().pixel(CellOrigin(swatch) + QPoint(1, 1)), Entry(swatch));
}

void tst_CellGrid::colourPick_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("dragTo");
    QTest::addColumn<int>("after");
    QTest::newRow("press at (250, 63)") << 0x05 << QPoint(250, 63) << QPoint(250, 63) << 0x3F;
    QTest::newRow("drag to (-20, 100)") << 0x05 << QPoint(250, 63) << QPoint(-20, 100) << 0x30;
    QTest::newRow("from a non-colour") << 0x8F << QPoint(250, 0) << QPoint(250, 0) << 0x0F;
    QTest::newRow("drag above the strip") << 0x05 << QPoint(3, 3) << QPoint(40, -50) << 0x02;
}

void tst_CellGrid::colourPick()
{
    QFETCH(int, before);
    QFETCH(QPoint, press);
    QFETCH(QPoint, dragTo);
    QFETCH(int, after);
    QByteArray bytes(512, '\x01');
    bytes[0x12] = static_cast<char>(before);
    TForm1& form = Open(bytes);
    QTest::mouseClick(form.ImageRom, Qt::LeftButton, {}, QPoint(35, 20));
    QTest::mousePress(form.ImagePal, Qt::LeftButton, {}, press);
    QTest::mouseMove(form.ImagePal, dragTo);
    QTest::mouseRelease(form.ImagePal, Qt::LeftButton, {}, dragTo);
    QCOMPARE(static_cast<int>(form.State().ByteAt(0x12)), after);
    QCOMPARE(form.ImagePal->Dragging(), 0);
    QCOMPARE(CellPixel(form, 0x12), Entry(after));
    QVERIFY(Labelled(*form.ImageRom, 0x12, after));
    QVERIFY(Framed(*form.ImagePal, after));
    QCOMPARE(FramedSwatches(form), 1);
    QCOMPARE(form.StatusPanel0->text(), QStringLiteral("000012 : palette %1").arg(after, 2, 16, QLatin1Char('0')).toUpper().replace(QStringLiteral("PALETTE"), QStringLiteral("palette")));
    QCOMPARE(form.State().RomData->size(), 512);
    QCOMPARE(form.State().RomData->count('\x01'), 511);
}

void tst_CellGrid::pickBeforeOpenChangesNothing()
{
    TForm1& form = m_fixture->Start();
    QTest::mouseClick(form.ImagePal, Qt::LeftButton, {}, QPoint(40, 40));
    QVERIFY(!form.State().HasData());
    QCOMPARE(FramedSwatches(form), 0);
    QCOMPARE(form.ImagePal->Canvas().pixel(CellOrigin(0x32) + QPoint(1, 1)), Entry(0x32));
}

void tst_CellGrid::scrolling_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("position");
    QTest::newRow("512: Page Down from 0") << 512 << "N" << 0x100 << 16;
    QTest::newRow("512: Down at the last page") << 512 << "ND" << 0x100 << 17;
    QTest::newRow("512: Page Down twice") << 512 << "NN" << 0x100 << 32;
    QTest::newRow("512: Up at 0") << 512 << "U" << 0 << 0;
    QTest::newRow("512: Page Up at 0") << 512 << "P" << 0 << 0;
    QTest::newRow("512: down and back") << 512 << "DDDU" << 0x20 << 2;
    QTest::newRow("277: a row down") << 277 << "D" << 0x10 << 1;
    QTest::newRow("277: the page ends at the last byte") << 277 << "DD" << 0x15 << 2;
    QTest::newRow("272: one row of scrolling") << 272 << "NN" << 0x10 << 17;
    QTest::newRow("100: never moves") << 100 << "NDD" << 0 << 1;
    QTest::newRow("4096: Page Down then Up") << 4096 << "NDU" << 0x100 << 16;
}

void tst_CellGrid::scrolling()
{
    QFETCH(int, size);
    QFETCH(QString, keys);
    QFETCH(int, view);
    QFETCH(int, position);
    TForm1& form = Open(Counting(size));
    QCOMPARE(form.ScrollBarRom->Maximum(), size / 16);
    for (const QChar key : keys) {
        const Qt::Key code = key == QLatin1Char('N')   ? Qt::Key_PageDown
                             : key == QLatin1Char('P') ? Qt::Key_PageUp
                             : key == QLatin1Char('D') ? Qt::Key_Down
                                                       : Qt::Key_Up;
        QTest::keyClick(&form, code);
    }
    QCOMPARE(form.View().ViewAddress, view);
    QCOMPARE(form.ScrollBarRom->Position(), qMin(position, size / 16));
    // Past the thumb limit, 16 rows before the maximum, the thumb waits at the bottom.
    const int maximum = size / 16;
    QCOMPARE(form.ScrollBarRom->value(), qMin(position, maximum >= 17 ? maximum - 16 : maximum));
    QCOMPARE(form.StatusPanel1->text(), QString::asprintf("%06X / %06X", view, size));
    QCOMPARE(CellPixel(form, 0), Entry(static_cast<uint8_t>(view * 3) < 64 ? static_cast<uint8_t>(view * 3) : 0x0F));

    QTest::keyClick(&form, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&form, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(form.View().ViewAddress, view);
}

void tst_CellGrid::addressKeysBeforeOpen()
{
    TForm1& form = m_fixture->Start();
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageUp}) {
        QTest::keyClick(&form, key);
        QCOMPARE(form.View().ViewAddress, 0);
        QCOMPARE(form.StatusPanel1->text(), QStringLiteral("000000 / 000000"));
        QCOMPARE(CellPixel(form, 0), Black);
    }
}

void tst_CellGrid::scrollBarTroughAndThumb()
{
    TForm1& form = Open(Counting(512));
    RowScrollBar& bar = *form.ScrollBarRom;
    const QRect groove = ScrollBarPart(bar, QStyle::SC_ScrollBarGroove);
    const QRect thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    const QRect down = ScrollBarPart(bar, QStyle::SC_ScrollBarAddLine);

    QTest::mouseClick(&bar, Qt::LeftButton, {}, down.center());
    QCOMPARE(form.View().ViewAddress, 0x10);
    QCOMPARE(form.StatusPanel1->text(), QStringLiteral("000010 / 000200"));

    // A trough click would step 16 rows from 1; the thumb limit stops it at the last full page.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(groove.center().x(), groove.bottom() - 2));
    QCOMPARE(bar.Position(), 16);
    QCOMPARE(form.View().ViewAddress, 0x100);

    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(groove.center().x(), groove.top() + 2));
    QCOMPARE(bar.Position(), 0);

    // Dragging the thumb to the bottom: the grid follows while dragging and stops at the limit.
    QTest::mousePress(&bar, Qt::LeftButton, {}, thumb.center());
    QTest::mouseMove(&bar, QPoint(thumb.center().x(), groove.center().y()));
    QVERIFY(form.View().ViewAddress > 0);
    QTest::mouseMove(&bar, QPoint(thumb.center().x(), groove.bottom() + 50));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(thumb.center().x(), groove.bottom() + 50));
    QCOMPARE(bar.Position(), 16);
    QCOMPARE(form.View().ViewAddress, 0x100);
    QCOMPARE(form.StatusPanel1->text(), QStringLiteral("000100 / 000200"));
}

void tst_CellGrid::wheelDoesNotScroll()
{
    TForm1& form = Open(Counting(4096));
    for (QWidget* target : {static_cast<QWidget*>(form.ScrollBarRom), static_cast<QWidget*>(form.ImageRom)}) {
        QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
    QCOMPARE(form.ScrollBarRom->Position(), 0);
    QCOMPARE(form.View().ViewAddress, 0);
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_CellGrid test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_CellGrid.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "HexLabelSheet.h"
#include "ImageWidget.h"
#include "PaletteStrip.h"
#include "PaletteTable.h"
#include "PatternStrip.h"
#include "SearchPatternInput.h"
#include "Unit2.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

const QRgb White = qRgb(255, 255, 255);

// Every entry a different colour, so a pixel tells which entry painted it.
PaletteTable DistinctColours()
{
    PaletteTable table;
    for (int i = 0; i < 256; ++i)
        table.Entries[static_cast<size_t>(i)] = Rgb{uint8_t(i), uint8_t(100 + i / 2), uint8_t(255 - i)};
    return table;
}

QRgb ToQRgb(Rgb colour)
{
    return qRgb(colour.Red, colour.Green, colour.Blue);
}

// What one 16 x 16 square must show: its colour, the label of `label` at (2, 4) and, when framed,
// a white border. Returns the first pixel that differs, described, or an empty string.
QString SquareMismatch(const QImage& image, QPoint origin, Rgb fill, int label, bool framed, const HexLabelSheet& labels)
{
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            QRgb expected = ToQRgb(fill);
            const int labelX = x - LabelLeftInCell;
            const int labelY = y - LabelTopInCell;
            if (labelX >= 0 && labelX < LabelWidth && labelY >= 0 && labelY < LabelHeight) {
                switch (labels.Pixel(label, labelX, labelY)) {
                case LabelPixel::Stroke:
                    expected = ToQRgb(LabelStrokeColour);
                    break;
                case LabelPixel::Outline:
                    expected = ToQRgb(LabelOutlineColour);
                    break;
                case LabelPixel::Transparent:
                    break;
                }
            }
            if (framed && (x == 0 || y == 0 || x == 15 || y == 15))
                expected = White;
            const QRgb actual = image.pixel(origin + QPoint(x, y)) | 0xFF000000;
            if (actual != expected)
                return QStringLiteral("pixel (%1, %2) of the square at (%3, %4) is %5, expected %6")
                    .arg(x).arg(y).arg(origin.x()).arg(origin.y())
                    .arg(actual, 8, 16, QLatin1Char('0')).arg(expected, 8, 16, QLatin1Char('0'));
        }
    }
    return {};
}

QString PlainSquareMismatch(const QImage& image, QPoint origin, Rgb fill)
{
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((image.pixel(origin + QPoint(x, y)) | 0xFF000000) != ToQRgb(fill))
                return QStringLiteral("pixel (%1, %2) of the plain square at (%3, %4)")
                    .arg(x).arg(y).arg(origin.x()).arg(origin.y());
    return {};
}

QPoint SwatchCentre(int index)
{
    return {(index % 16) * 16 + 8, (index / 16) * 16 + 8};
}

QPoint SlotCentre(int slot)
{
    return {slot * 16 + 8, 8};
}

} // namespace

class tst_TSearchDlg : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void firstShowing();
    void slotThenColour();
    void dragsClamp_data();
    void dragsClamp();
    void onlyTheLeftButtonChooses();
    void patternSurvivesShowings();
    void withoutPaletteAllIsBlack();
    void escLeavesItOpen();
    void enterAccepts();
    void titleBarCloseRejects();

private:
    TSearchDlg& Show();
    void VerifyPattern(const std::array<uint8_t, 4>& pattern, int selectedSlot);
    void VerifyPalette(int marked);
    void Click(ImageWidget* image, QPoint at);

    HexLabelSheet m_labels;
    PaletteTable m_palette = DistinctColours();
    std::unique_ptr<TSearchDlg> m_dialog;
};

void tst_TSearchDlg::init()
{
    m_dialog = std::make_unique<TSearchDlg>(m_labels, m_palette, nullptr);
}

void tst_TSearchDlg::cleanup()
{
    m_dialog.reset();
}

TSearchDlg& tst_TSearchDlg::Show()
{
    m_dialog->show();
    if (!QTest::qWaitForWindowActive(m_dialog.get()))
        qWarning("The search dialog never became active");
    return *m_dialog;
}

void tst_TSearchDlg::Click(ImageWidget* image, QPoint at)
{
    QTest::mousePress(image, Qt::LeftButton, {}, at);
    QTest::mouseRelease(image, Qt::LeftButton, {}, at);
}

void tst_TSearchDlg::VerifyPattern(const std::array<uint8_t, 4>& pattern, int selectedSlot)
{
    QCOMPARE(ShownPattern(*m_dialog), pattern);
    QCOMPARE(ShownSlot(*m_dialog), selectedSlot);
    const QImage& image = m_dialog->ImageDat->Canvas();
    for (int slot = 0; slot < 4; ++slot) {
        const QString mismatch = SquareMismatch(image, {slot * 16, 0}, m_palette.Entry(pattern[slot]), pattern[slot],
                                                slot == selectedSlot, m_labels);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
    QCOMPARE(m_dialog->EditDat->text(), QString::asprintf("%02X %02X %02X %02X", pattern[0], pattern[1], pattern[2], pattern[3]));
}

// Every swatch in its own colour; only `marked` framed and labelled (none when -1).
void tst_TSearchDlg::VerifyPalette(int marked)
{
    const QImage& image = m_dialog->ImagePal->Canvas();
    for (int index = 0; index < 64; ++index) {
        const QPoint origin((index % 16) * 16, (index / 16) * 16);
        const QString mismatch = index == marked
            ? SquareMismatch(image, origin, m_palette.Entry(index), index, true, m_labels)
            : PlainSquareMismatch(image, origin, m_palette.Entry(index));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
}

void tst_TSearchDlg::layout_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QSize>("clientSize");

    QTest::newRow("PanelSearchPalette") << "PanelSearchPalette" << QRect(5, 8, 68, 20) << QSize(64, 16);
    QTest::newRow("ImageDat") << "ImageDat" << QRect(2, 2, 64, 16) << QSize(64, 16);
    QTest::newRow("EditDat") << "EditDat" << QRect(80, 8, 121, 20) << QSize();
    QTest::newRow("ButtonSearch") << "ButtonSearch" << QRect(208, 8, 57, 20) << QSize();
    QTest::newRow("PanelNesPalette") << "PanelNesPalette" << QRect(5, 32, 260, 68) << QSize(256, 64);
    QTest::newRow("ImagePal") << "ImagePal" << QRect(2, 2, 256, 64) << QSize(256, 64);
}

void tst_TSearchDlg::layout()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    QFETCH(QSize, clientSize);

    TSearchDlg& dialog = Show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Palette search"));
    QCOMPARE(dialog.size(), QSize(271, 106));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    const std::pair<const char*, QWidget*> controls[] = {
        {"PanelSearchPalette", dialog.PanelSearchPalette}, {"ImageDat", dialog.ImageDat},
        {"EditDat", dialog.EditDat},                       {"ButtonSearch", dialog.ButtonSearch},
        {"PanelNesPalette", dialog.PanelNesPalette},       {"ImagePal", dialog.ImagePal}};
    for (const auto& [name, widget] : controls) {
        if (control != QLatin1String(name))
            continue;
        QCOMPARE(widget->geometry(), geometry);
        if (auto* panel = qobject_cast<QFrame*>(widget); panel && clientSize.isValid()) {
            QCOMPARE(panel->contentsRect().size(), clientSize);
            QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        }
    }
    QCOMPARE(dialog.ImageDat->parentWidget(), dialog.PanelSearchPalette);
    QCOMPARE(dialog.ImagePal->parentWidget(), dialog.PanelNesPalette);
    QVERIFY(dialog.EditDat->isReadOnly());
    QCOMPARE(dialog.EditDat->palette().color(QPalette::Base), dialog.palette().color(QPalette::Button));
    QCOMPARE(dialog.ButtonSearch->text(), QStringLiteral("&Search"));
    QVERIFY(dialog.ButtonSearch->isDefault());
}

void tst_TSearchDlg::firstShowing()
{
    Show();
    VerifyPattern({0, 0, 0, 0}, 0);
    QCOMPARE(m_dialog->EditDat->text(), QStringLiteral("00 00 00 00"));
    VerifyPalette(0x00);
}

void tst_TSearchDlg::slotThenColour()
{
    TSearchDlg& dialog = Show();
    Click(dialog.ImageDat, SlotCentre(2));
    VerifyPattern({0, 0, 0, 0}, 2);
    VerifyPalette(0x00);

    Click(dialog.ImagePal, SwatchCentre(0x30));
    VerifyPattern({0, 0, 0x30, 0}, 2);
    QCOMPARE(dialog.EditDat->text(), QStringLiteral("00 00 30 00"));
    VerifyPalette(0x30);

    // The slot stays where it is; the next colour replaces the same byte.
    Click(dialog.ImagePal, SwatchCentre(0x2C));
    VerifyPattern({0, 0, 0x2C, 0}, 2);
    VerifyPalette(0x2C);

    // Back on an untouched slot the strip marks that slot's colour.
    Click(dialog.ImageDat, SlotCentre(3));
    VerifyPattern({0, 0, 0x2C, 0}, 3);
    VerifyPalette(0x00);
}

void tst_TSearchDlg::dragsClamp_data()
{
    QTest::addColumn<bool>("onPalette");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("afterPress");
    QTest::addColumn<QPoint>("dragTo");
    QTest::addColumn<int>("afterDrag");

    // Pattern-strip rows report the selected slot, palette rows the pattern byte of slot 0.
    QTest::newRow("pattern strip, past the left and below") << false << QPoint(20, 8) << 1 << QPoint(-30, 50) << 0;
    QTest::newRow("pattern strip, past the right and above") << false << QPoint(5, 5) << 0 << QPoint(500, -9) << 3;
    QTest::newRow("palette, past the bottom left") << true << QPoint(250, 63) << 0x3F << QPoint(-20, 100) << 0x30;
    QTest::newRow("palette, past the top right") << true << QPoint(1, 1) << 0x00 << QPoint(1000, -5) << 0x0F;
    QTest::newRow("palette, across the strip") << true << QPoint(17, 32) << 0x21 << QPoint(200, 20) << 0x1C;
}

void tst_TSearchDlg::dragsClamp()
{
    QFETCH(bool, onPalette);
    QFETCH(QPoint, press);
    QFETCH(int, afterPress);
    QFETCH(QPoint, dragTo);
    QFETCH(int, afterDrag);

    TSearchDlg& dialog = Show();
    ImageWidget* image = onPalette ? static_cast<ImageWidget*>(dialog.ImagePal) : dialog.ImageDat;
    const auto observed = [&] { return onPalette ? int(ShownPattern(dialog)[0]) : ShownSlot(dialog); };

    QTest::mousePress(image, Qt::LeftButton, {}, press);
    QCOMPARE(observed(), afterPress);
    QTest::mouseMove(image, dragTo);
    QCOMPARE(observed(), afterDrag);
    QTest::mouseRelease(image, Qt::LeftButton, {}, dragTo);
    QCOMPARE(dialog.ImageDat->Dragging(), 0);
    QCOMPARE(dialog.ImagePal->Dragging(), 0);

    // After the release, moving the mouse chooses nothing.
    QTest::mouseMove(image, press);
    QCOMPARE(observed(), afterDrag);

    if (onPalette) {
        VerifyPattern({uint8_t(afterDrag), 0, 0, 0}, 0);
        VerifyPalette(afterDrag);
    } else {
        VerifyPattern({0, 0, 0, 0}, afterDrag);
    }
}

void tst_TSearchDlg::onlyTheLeftButtonChooses()
{
    TSearchDlg& dialog = Show();
    QTest::mousePress(dialog.ImageDat, Qt::RightButton, {}, SlotCentre(3));
    QTest::mouseMove(dialog.ImageDat, SlotCentre(2));
    QTest::mouseRelease(dialog.ImageDat, Qt::RightButton, {}, SlotCentre(2));
    QTest::mousePress(dialog.ImagePal, Qt::RightButton, {}, SwatchCentre(0x16));
    QTest::mouseMove(dialog.ImagePal, SwatchCentre(0x17));
    QTest::mouseRelease(dialog.ImagePal, Qt::RightButton, {}, SwatchCentre(0x17));
    VerifyPattern({0, 0, 0, 0}, 0);
    VerifyPalette(0x00);
}

void tst_TSearchDlg::patternSurvivesShowings()
{
    TSearchDlg& dialog = Show();
    Click(dialog.ImageDat, SlotCentre(1));
    Click(dialog.ImagePal, SwatchCentre(0x0F));
    Click(dialog.ImageDat, SlotCentre(3));
    Click(dialog.ImagePal, SwatchCentre(0x3A));
    dialog.close();

    // The owner may hand over other colours for the next showing; the dialog repaints from them.
    m_palette.Entries[0x3A] = Rgb{1, 2, 3};
    Show();
    VerifyPattern({0, 0x0F, 0, 0x3A}, 3);
    VerifyPalette(0x3A);
}

void tst_TSearchDlg::withoutPaletteAllIsBlack()
{
    m_palette = PaletteTable{};
    Show();
    VerifyPattern({0, 0, 0, 0}, 0);
    VerifyPalette(0x00);
}

void tst_TSearchDlg::escLeavesItOpen()
{
    TSearchDlg& dialog = Show();
    QWidget* focused = dialog.focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
}

void tst_TSearchDlg::enterAccepts()
{
    TSearchDlg& dialog = Show();
    Click(dialog.ImagePal, SwatchCentre(0x21));
    QVERIFY(dialog.focusWidget());
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(ShownPattern(dialog), (PatternBytes{0x21, 0, 0, 0}));
}

void tst_TSearchDlg::titleBarCloseRejects()
{
    TSearchDlg& dialog = Show();
    dialog.setResult(QDialog::Accepted);
    Click(dialog.ImagePal, SwatchCentre(0x05));
    QVERIFY(dialog.windowHandle()->close());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(ShownPattern(dialog), (PatternBytes{0x05, 0, 0, 0}));
}

QTEST_MAIN(tst_TSearchDlg)

#include "tst_TSearchDlg.moc"

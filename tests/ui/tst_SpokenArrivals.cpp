// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FormFixture.h"
#include "ImageWidget.h"
#include "JumpDlg.h"
#include "WindowInput.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

// Where the user is on a picture, which a screen reader reads with the picture when the focus
// arrives on it or its window comes back, and when asked where the user is: the picture's accessible
// description. Offscreen there is no screen reader, so this reads the description; the end-to-end
// tests hear Orca say it, and see it change on the accessibility bus.
class tst_SpokenArrivals : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void arrivingSpeaksWhereTheUserIs_data();
    void arrivingSpeaksWhereTheUserIs();

private:
    std::unique_ptr<FormFixture> m_fixture;
};

namespace {

// Closes the modal dialog the next command opens, from inside its event loop.
void CancelNextDialog()
{
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            qFatal("no dialog is open");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

} // namespace

void tst_SpokenArrivals::init()
{
    m_fixture = std::make_unique<FormFixture>();
}

void tst_SpokenArrivals::cleanup()
{
    m_fixture.reset();
}

void tst_SpokenArrivals::arrivingSpeaksWhereTheUserIs_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("expected");
    // No palette file: every colour is black.
    QTest::newRow("Tab onto the strip: the byte's colour") << "click 21" << "tab" << "21, black";
    QTest::newRow("back on the grid: the selected byte")
        << "click 21,tab" << "backtab" << "000021: 21, black";
    // The grid's first cell is then 000010; the selected byte is what the status bar names.
    QTest::newRow("back on the grid with the byte scrolled away")
        << "down,tab" << "backtab" << "000000: 00, black";
    QTest::newRow("a cancelled dialog: the selected byte") << "click 21" << "cancel jump" << "000021: 21, black";
    QTest::newRow("a cancelled dialog over the strip: the focused colour")
        << "click 21,tab,right" << "cancel jump" << "22, black";
    QTest::newRow("a jump: the byte it selected") << "" << "jump" << "000123: 23, black";
}

void tst_SpokenArrivals::arrivingSpeaksWhereTheUserIs()
{
    QFETCH(QString, before);
    QFETCH(QString, arrival);
    QFETCH(QString, expected);
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), ColourRamp(0x300))});
    const auto step = [&form](const QString& name) {
        if (name.startsWith(QLatin1String("click ")))
            ClickSquare(form.ImageRom, name.mid(6).toInt(nullptr, 16));
        else if (name == QLatin1String("down"))
            QTest::keyClick(&form, Qt::Key_Down);
        else if (name == QLatin1String("right"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        else if (name == QLatin1String("tab"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (name == QLatin1String("backtab"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else if (name == QLatin1String("cancel jump")) {
            CancelNextDialog();
            form.ActJump->trigger();
        } else if (name == QLatin1String("jump")) {
            QTimer::singleShot(0, [] {
                auto* dialog = qobject_cast<TJumpDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    qFatal("the jump dialog is not open");
                dialog->EditAddress->setText(QStringLiteral("123"));
                QTest::keyClick(dialog->EditAddress, Qt::Key_Return);
            });
            form.ActJump->trigger();
        }
    };
    for (const QString& name : before.split(QLatin1Char(','), Qt::SkipEmptyParts))
        step(name);
    step(arrival);
    QTRY_VERIFY(qobject_cast<ImageWidget*>(QApplication::focusWidget()));
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QCOMPARE(focused->text(QAccessible::Description), expected);
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_SpokenArrivals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SpokenArrivals.moc"

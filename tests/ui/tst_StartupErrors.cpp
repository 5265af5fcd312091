// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileFaults.h"
#include "FormFixture.h"
#include "ImageWidget.h"
#include "StatusPanel.h"

#include <QAction>
#include <QLabel>

#include <new>
#include <stdexcept>

// An error in the handlers that run at start-up is reported in the error box like any other, and
// the program carries on with its window.
class tst_StartupErrors : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createHandlerFails_data();
    void createHandlerFails();
    void showHandlerFails();

private:
    std::unique_ptr<FormFixture> m_fixture;
};

void tst_StartupErrors::init()
{
    m_fixture = std::make_unique<FormFixture>();
}

void tst_StartupErrors::cleanup()
{
    m_fixture.reset();
}

void tst_StartupErrors::createHandlerFails_data()
{
    QTest::addColumn<int>("raised");
    QTest::addColumn<QString>("text");
    QTest::newRow("a standard error") << 0 << "The palette could not be read.";
    QTest::newRow("out of memory") << 1 << "std::bad_alloc.";
    QTest::newRow("anything else") << 2 << "An unknown error occurred.";
}

// The palette loader is the create handler's last step; failing there leaves the palette black.
void tst_StartupErrors::createHandlerFails()
{
    QFETCH(int, raised);
    QFETCH(QString, text);
    const QString game = m_fixture->Write(QStringLiteral("game.nes"), Counting(512));
    TForm1& form = m_fixture->Start({game}, [raised](const QString&, PaletteTable&) -> bool {
        if (raised == 0)
            throw std::runtime_error("The palette could not be read");
        if (raised == 1)
            throw std::bad_alloc();
        throw 42;
    });

    QCOMPARE(m_fixture->Desktop.Errors, QStringList{text});
    QVERIFY(form.isVisible());
    // The show handler ran after it: the file named on the command line is open, in black.
    QVERIFY(form.State().HasData());
    QCOMPARE(form.windowTitle(), QStringLiteral("Tintwright game.nes"));
    QCOMPARE(form.ImagePal->Canvas().pixel(CellOrigin(0x30) + QPoint(8, 8)), qRgb(0, 0, 0));
    QVERIFY(form.ActJump->isEnabled());
    QVERIFY(!form.ActFindNext->isEnabled());
    // And the window answers.
    QTest::keyClick(&form, Qt::Key_PageDown);
    QCOMPARE(form.StatusPanel1->text(), QStringLiteral("000100 / 000200"));
}

// The show handler fails where it opens the file named on the command line: the file is no
// regular one, and the error box meant for that raises instead.
void tst_StartupErrors::showHandlerFails()
{
    FileFaults faults(m_fixture->Folder.path());
    const QString fifo = faults.ForOpening(QStringLiteral("fifo"));
    if (fifo.isEmpty())
        QSKIP(qPrintable(faults.SkipReason()));
    m_fixture->Desktop.ErrorsToRaise = {QStringLiteral("The box broke")};
    TForm1& form = m_fixture->Start({fifo});

    QCOMPARE(m_fixture->Desktop.Errors, QStringList{QStringLiteral("The box broke.")});
    QVERIFY(form.isVisible());
    QVERIFY(!form.State().HasData());
    QVERIFY(form.ActFileOpen->isEnabled());
    QVERIFY(!form.ActFileSave->isEnabled());
    const QString game = m_fixture->Write(QStringLiteral("game.nes"), Counting(300));
    m_fixture->Desktop.Answers = {game};
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(form.State().DataSize, 300);
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_StartupErrors test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_StartupErrors.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FormFixture.h"

#include <QAccessible>
#include <QWindow>

// The caption as the window system gets it, which is what a person reads in the title bar and the
// task bar: Qt's own reading of the title is applied on the way there.
class tst_Caption : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void namesShownAsTheyAre_data();
    void namesShownAsTheyAre();
    void laterOpenReplacesTheCaption();

private:
    std::unique_ptr<FormFixture> m_fixture;
};

void tst_Caption::init()
{
    m_fixture = std::make_unique<FormFixture>();
}

void tst_Caption::cleanup()
{
    m_fixture.reset();
}

void tst_Caption::namesShownAsTheyAre_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("the marker alone") << "[*]";
    QTest::newRow("the marker inside") << "a[*]b.nes";
    QTest::newRow("the marker twice") << "[*][*].nes";
    QTest::newRow("the marker three times") << "x[*][*][*]";
    QTest::newRow("percent signs") << "100%1 %s%%.nes";
    QTest::newRow("ampersand") << "R&D &&.nes";
    QTest::newRow("markup") << "<b>bold<i> &lt;.nes";
    QTest::newRow("blanks") << "  two  blanks .nes ";
    QTest::newRow("Japanese") << "ゲーム[*]テスト.nes";
}

void tst_Caption::namesShownAsTheyAre()
{
    QFETCH(QString, name);
    TForm1& form = m_fixture->Start({m_fixture->Write(name, Counting(300))});
    QVERIFY(form.State().HasData());
    const QString caption = QStringLiteral("Tintwright ") + name;
    QCOMPARE(form.windowHandle()->title(), caption);
    QCOMPARE(m_fixture->Desktop.ApplicationTitle(), caption);
    // Screen readers read the title the same way.
    QCOMPARE(QAccessible::queryAccessibleInterface(&form)->text(QAccessible::Name), caption);
}

// Nothing of an earlier name's marker lingers once another file is opened.
void tst_Caption::laterOpenReplacesTheCaption()
{
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("a[*]b.nes"), Counting(300))});
    QVERIFY(form.OpenRom(QFile::encodeName(m_fixture->Write(QStringLiteral("plain.nes"), Counting(300)))));
    QCOMPARE(form.windowHandle()->title(), QStringLiteral("Tintwright plain.nes"));
    QCOMPARE(m_fixture->Desktop.ApplicationTitle(), QStringLiteral("Tintwright plain.nes"));
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_Caption test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Caption.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "AboutText.h"

#include <QTest>

class tst_AboutText : public QObject {
    Q_OBJECT
private slots:
    void twoLinesApartWithCredit();
};

void tst_AboutText::twoLinesApartWithCredit()
{
    const QString text = AboutText();
    // The version the build gives the program.
    QVERIFY(text.startsWith(QStringLiteral("Tintwright ver " TINTWRIGHT_VERSION "\n\n\t")));
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[1].isEmpty());
    QVERIFY(lines[2].contains(QStringLiteral("2026")));
    QVERIFY(lines[2].contains(QStringLiteral("the Tintwright authors")));
}

QTEST_GUILESS_MAIN(tst_AboutText)
#include "tst_AboutText.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileDialogRules.h"

#include <QTest>

// Checks two rules for file dialogs: WithDefaultExtension adds an extension to a typed path that
// has none, and UriListEntries takes the entries out of a dropped or pasted URI list. Each rule is
// a plain function of its input, so one table of inputs and expected results covers it.
class tst_FileDialogRules : public QObject {
    Q_OBJECT
private slots:
    void defaultExtension_data();
    void defaultExtension();
    void uriListEntries_data();
    void uriListEntries();
};

void tst_FileDialogRules::defaultExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("typed without extension") << "/roms/victim" << "/roms/victim.nes";
    QTest::newRow("with its extension") << "/roms/victim.nes" << "/roms/victim.nes";
    QTest::newRow("with another extension") << "/roms/victim.bin" << "/roms/victim.bin";
    // Just the part after the last slash counts, so the dot in "roms.d" does not pass for an
    // extension.
    QTest::newRow("a dot in the folder only") << "/roms.d/victim" << "/roms.d/victim.nes";
    // A leading dot does count as one, and the name stays as it is.
    QTest::newRow("a name that starts with a dot") << "/roms/.victim" << "/roms/.victim";
    QTest::newRow("a name that is not UTF-8, as shown") << "/roms/sjis_\uFFFD\uFFFD" << "/roms/sjis_\uFFFD\uFFFD.nes";
    QTest::newRow("a folder") << "/roms/" << "/roms/";
}

void tst_FileDialogRules::defaultExtension()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(WithDefaultExtension(path, QStringLiteral("nes")), expected);
}

void tst_FileDialogRules::uriListEntries_data()
{
    QTest::addColumn<QByteArray>("uriList");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::newRow("one file") << QByteArray("file:///roms/game.nes\r\n") << QList<QByteArray>{"file:///roms/game.nes"};
    QTest::newRow("a comment first") << QByteArray("# dragged from a file manager\r\nfile:///roms/game.nes\r\n")
                                     << QList<QByteArray>{"file:///roms/game.nes"};
    // A lone line feed ends a line as well as CR LF does; empty lines give no entry, and the last
    // line counts without a line end.
    QTest::newRow("bare line ends, no last one") << QByteArray("#comment\nfile:///a.nes\n\nfile:///b.nes")
                                                 << QList<QByteArray>{"file:///a.nes", "file:///b.nes"};
    QTest::newRow("only a comment") << QByteArray("# nothing\r\n") << QList<QByteArray>{};
    // A "#" inside a line is a URL's fragment, not a comment.
    QTest::newRow("a fragment") << QByteArray("file:///roms/a%23b.nes#part\r\n")
                                << QList<QByteArray>{"file:///roms/a%23b.nes#part"};
}

void tst_FileDialogRules::uriListEntries()
{
    QFETCH(QByteArray, uriList);
    QFETCH(QList<QByteArray>, expected);
    // Entries stay as raw bytes: "%23" must come back undecoded.
    QCOMPARE(UriListEntries(uriList), expected);
}

QTEST_GUILESS_MAIN(tst_FileDialogRules)

#include "tst_FileDialogRules.moc"

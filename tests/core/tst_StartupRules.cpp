// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "StartupRules.h"

#include <QTest>

class tst_StartupRules : public QObject {
    Q_OBJECT
private slots:
    void argumentToOpen_data();
    void argumentToOpen();
    void paletteFilePath_data();
    void paletteFilePath();
    void initialApplicationTitle_data();
    void initialApplicationTitle();
    void mainCaption();
    void literalWindowTitle_data();
    void literalWindowTitle();
    void errorBoxText_data();
    void errorBoxText();
};

void tst_StartupRules::argumentToOpen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("opened");
    QTest::newRow("none") << QStringList{} << QString();
    QTest::newRow("one") << QStringList{"game.nes"} << "game.nes";
    QTest::newRow("one with blanks") << QStringList{"/my roms/a game.nes"} << "/my roms/a game.nes";
    QTest::newRow("two") << QStringList{"game.nes", "other.nes"} << QString();
    QTest::newRow("a path split in two") << QStringList{"/my", "roms/game.nes"} << QString();
    QTest::newRow("empty beside a path") << QStringList{"", "game.nes"} << "game.nes";
    QTest::newRow("path beside empty") << QStringList{"game.nes", ""} << "game.nes";
    QTest::newRow("only empties") << QStringList{"", ""} << QString();
    QTest::newRow("three") << QStringList{"a", "b", "c"} << QString();
}

void tst_StartupRules::argumentToOpen()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, opened);
    const auto result = ArgumentToOpen(arguments);
    QCOMPARE(result.has_value(), !opened.isEmpty());
    if (result)
        QCOMPARE(*result, opened);
}

void tst_StartupRules::paletteFilePath_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("palette");
    QTest::newRow("no extension") << "/opt/tw/tintwright" << "/opt/tw/tintwright.pal";
    QTest::newRow("extension replaced") << "/opt/tw/tintwright.exe" << "/opt/tw/tintwright.pal";
    QTest::newRow("only the last extension") << "/opt/tw/tint.wright.bin" << "/opt/tw/tint.wright.pal";
    QTest::newRow("dot in a folder name") << "/opt/tw.d/tintwright" << "/opt/tw.d/tintwright.pal";
    QTest::newRow("bare name") << "tintwright" << "tintwright.pal";
}

void tst_StartupRules::paletteFilePath()
{
    QFETCH(QString, executable);
    QFETCH(QString, palette);
    QCOMPARE(PaletteFilePath(executable), palette);
}

void tst_StartupRules::initialApplicationTitle_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/lib/tintwright/tintwright" << "tintwright";
    QTest::newRow("capitals after the first") << "/x/TintWright" << "Tintwright";
    QTest::newRow("up to the first dot") << "/x/TINTWRIGHT.v2.exe" << "Tintwright";
    QTest::newRow("dot in the folder") << "/x.y/Tw" << "Tw";
}

void tst_StartupRules::initialApplicationTitle()
{
    QFETCH(QString, executable);
    QFETCH(QString, title);
    QCOMPARE(InitialApplicationTitle(executable), title);
}

void tst_StartupRules::mainCaption()
{
    QCOMPARE(MainCaption(QStringLiteral("game.nes")), QStringLiteral("Tintwright game.nes"));
    QCOMPARE(MainCaption(QString()), QStringLiteral("Tintwright "));
    QCOMPARE(MainCaption(QStringLiteral("100%1.nes")), QStringLiteral("Tintwright 100%1.nes"));
}

void tst_StartupRules::literalWindowTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("handedToQt");
    QTest::newRow("the marker alone") << "[*]" << "[*][*]";
    QTest::newRow("inside a name") << "Tintwright a[*]b.nes" << "Tintwright a[*][*]b.nes";
    QTest::newRow("two in a row") << "[*][*]" << "[*][*][*][*]";
    QTest::newRow("apart") << "[*]x[*]" << "[*][*]x[*][*]";
    QTest::newRow("nested brackets") << "[[*]*]" << "[[*][*]*]";
    QTest::newRow("half a marker") << "[*" << "[*";
    QTest::newRow("percent") << "100%1 %s.nes" << "100%1 %s.nes";
    QTest::newRow("ampersand") << "R&D.nes" << "R&D.nes";
    QTest::newRow("markup") << "<b>bold</b>.nes" << "<b>bold</b>.nes";
    QTest::newRow("blanks") << "  two  blanks .nes " << "  two  blanks .nes ";
    QTest::newRow("Japanese") << "ゲーム[*].nes" << "ゲーム[*][*].nes";
}

void tst_StartupRules::literalWindowTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, handedToQt);
    QCOMPARE(LiteralWindowTitle(title), handedToQt);
}

void tst_StartupRules::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Access denied" << "Access denied.";
    QTest::newRow("digit") << "Error 5" << "Error 5.";
    QTest::newRow("already a full stop") << "Done." << "Done.";
    QTest::newRow("exclamation sorts before") << "Oops!" << "Oops!";
    QTest::newRow("closing bracket sorts before") << "bad (x)" << "bad (x)";
    QTest::newRow("slash sorts after") << "path/" << "path/.";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("Japanese") << "失敗しました" << "失敗しました.";
}

void tst_StartupRules::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

QTEST_GUILESS_MAIN(tst_StartupRules)
#include "tst_StartupRules.moc"

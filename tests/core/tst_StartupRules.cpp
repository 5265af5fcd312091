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
    using Args = QList<QByteArray>;
    QTest::addColumn<Args>("arguments");
    QTest::addColumn<QByteArray>("opened");
    QTest::newRow("none") << Args{} << QByteArray();
    QTest::newRow("one") << Args{"game.nes"} << QByteArray("game.nes");
    QTest::newRow("one with blanks") << Args{"/my roms/a game.nes"} << QByteArray("/my roms/a game.nes");
    QTest::newRow("not UTF-8") << Args{"/roms/bad\xff\xfe.nes"} << QByteArray("/roms/bad\xff\xfe.nes");
    QTest::newRow("two") << Args{"game.nes", "other.nes"} << QByteArray();
    QTest::newRow("a path split in two") << Args{"/my", "roms/game.nes"} << QByteArray();
    QTest::newRow("empty beside a path") << Args{"", "game.nes"} << QByteArray("game.nes");
    QTest::newRow("path beside empty") << Args{"game.nes", ""} << QByteArray("game.nes");
    QTest::newRow("only empties") << Args{"", ""} << QByteArray();
    QTest::newRow("three") << Args{"a", "b", "c"} << QByteArray();
}

void tst_StartupRules::argumentToOpen()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QByteArray, opened);
    const auto result = ArgumentToOpen(arguments);
    QCOMPARE(result.has_value(), !opened.isEmpty());
    if (result)
        QCOMPARE(*result, opened);
}

void tst_StartupRules::paletteFilePath_data()
{
    QTest::addColumn<QByteArray>("executable");
    QTest::addColumn<QByteArray>("palette");
    QTest::newRow("no extension") << QByteArray("/opt/tw/tintwright") << QByteArray("/opt/tw/tintwright.pal");
    QTest::newRow("extension replaced") << QByteArray("/opt/tw/tintwright.exe") << QByteArray("/opt/tw/tintwright.pal");
    QTest::newRow("only the last extension")
        << QByteArray("/opt/tw/tint.wright.bin") << QByteArray("/opt/tw/tint.wright.pal");
    QTest::newRow("dot in a folder name") << QByteArray("/opt/tw.d/tintwright") << QByteArray("/opt/tw.d/tintwright.pal");
    QTest::newRow("bare name") << QByteArray("tintwright") << QByteArray("tintwright.pal");
    QTest::newRow("folder not UTF-8")
        << QByteArray("/opt/\x83" "c\x81[\x83\x8b/tintwright") << QByteArray("/opt/\x83" "c\x81[\x83\x8b/tintwright.pal");
}

void tst_StartupRules::paletteFilePath()
{
    QFETCH(QByteArray, executable);
    QFETCH(QByteArray, palette);
    QCOMPARE(PaletteFilePath(executable), palette);
}

void tst_StartupRules::initialApplicationTitle_data()
{
    QTest::addColumn<QByteArray>("executable");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << QByteArray("/usr/lib/tintwright/tintwright") << "tintwright";
    QTest::newRow("capitals after the first") << QByteArray("/x/TintWright") << "Tintwright";
    QTest::newRow("up to the first dot") << QByteArray("/x/TINTWRIGHT.v2.exe") << "Tintwright";
    QTest::newRow("dot in the folder") << QByteArray("/x.y/Tw") << "Tw";
}

void tst_StartupRules::initialApplicationTitle()
{
    QFETCH(QByteArray, executable);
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

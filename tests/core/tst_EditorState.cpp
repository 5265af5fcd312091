// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "EditorState.h"
#include "PaletteTable.h"

#include <QTest>

class tst_EditorState : public QObject {
    Q_OBJECT
private slots:
    void cellColour_data();
    void cellColour();
    void zeroedTableIsBlack();
    void adoptRom_data();
    void adoptRom();
    void fileNamePart_data();
    void fileNamePart();
    void cursorByte_data();
    void cursorByte();
    void storeAtCursor_data();
    void storeAtCursor();
};

namespace {

PaletteTable DistinctPalette()
{
    PaletteTable table;
    for (int i = 0; i < 256; ++i)
        table.Entries[static_cast<size_t>(i)] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7};
    return table;
}

} // namespace

void tst_EditorState::cellColour_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("entry");
    QTest::newRow("0x00") << 0x00 << 0x00;
    QTest::newRow("0x21") << 0x21 << 0x21;
    QTest::newRow("0x3F, the last colour") << 0x3F << 0x3F;
    QTest::newRow("0x40, the first non-colour") << 0x40 << 0x0F;
    QTest::newRow("0x80") << 0x80 << 0x0F;
    QTest::newRow("0x8F") << 0x8F << 0x0F;
    QTest::newRow("0xFF") << 0xFF << 0x0F;
}

void tst_EditorState::cellColour()
{
    QFETCH(int, value);
    QFETCH(int, entry);
    const PaletteTable table = DistinctPalette();
    QCOMPARE(CellColour(table, static_cast<uint8_t>(value)), table.Entry(entry));
}

void tst_EditorState::zeroedTableIsBlack()
{
    const PaletteTable table;
    for (int value = 0; value < 256; ++value)
        QCOMPARE(CellColour(table, static_cast<uint8_t>(value)), Rgb{});
}

void tst_EditorState::adoptRom_data()
{
    QTest::addColumn<int>("cursorBefore");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<int>("cursorAfter");
    QTest::newRow("cursor kept inside a longer file") << 0x120 << 0x200 << 0x120;
    QTest::newRow("cursor on the new last byte") << 0x1FF << 0x200 << 0x1FF;
    QTest::newRow("cursor just past the new end") << 0x200 << 0x200 << 0;
    QTest::newRow("cursor far past the new end") << 0x5000 << 16 << 0;
    QTest::newRow("empty file") << 3 << 0 << 0;
}

void tst_EditorState::adoptRom()
{
    QFETCH(int, cursorBefore);
    QFETCH(int, newSize);
    QFETCH(int, cursorAfter);
    EditorState state;
    state.CursorAddress = cursorBefore;
    AdoptRom(state, "/roms/some game \x82\xa0.nes", QByteArray(newSize, '\x0F'));
    QVERIFY(state.HasData());
    QCOMPARE(state.DataSize, newSize);
    QCOMPARE(state.RomData->size(), newSize);
    QCOMPARE(state.CursorAddress, cursorAfter);
    QCOMPARE(state.FilePath, QByteArray("/roms/some game \x82\xa0.nes"));
    QCOMPARE(state.FileName, QStringLiteral("some game \uFFFD\uFFFD.nes"));
}

// A path's two parts: its last part names the file, and the rest the folder the file dialogs open in.
void tst_EditorState::fileNamePart_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("absolute") << QByteArray("/home/user/roms/game.nes") << QByteArray("/home/user/roms")
                              << QByteArray("game.nes");
    QTest::newRow("bare name") << QByteArray("game.nes") << QByteArray() << QByteArray("game.nes");
    QTest::newRow("relative") << QByteArray("roms/game.nes") << QByteArray("roms") << QByteArray("game.nes");
    QTest::newRow("in the root") << QByteArray("/game.nes") << QByteArray("/") << QByteArray("game.nes");
    QTest::newRow("blanks") << QByteArray("/a b/c d.nes") << QByteArray("/a b") << QByteArray("c d.nes");
    QTest::newRow("trailing separator") << QByteArray("/roms/") << QByteArray("/roms") << QByteArray();
    QTest::newRow("no file yet") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("Shift-JIS, not UTF-8") << QByteArray("/\x83\x8d\x83\x80/\x83Q\x81[\x83\x80.nes")
                                          << QByteArray("/\x83\x8d\x83\x80") << QByteArray("\x83Q\x81[\x83\x80.nes");
}

void tst_EditorState::fileNamePart()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, name);
    QCOMPARE(FileNamePart(path), name);
    QCOMPARE(FolderPart(path), folder);
}

void tst_EditorState::cursorByte_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("value");
    QTest::newRow("nothing open") << false << 0 << 0 << -1;
    QTest::newRow("empty file") << true << 0 << 0 << -1;
    QTest::newRow("first byte") << true << 16 << 0 << 0x00;
    QTest::newRow("last byte") << true << 16 << 15 << 0xA5;
}

void tst_EditorState::cursorByte()
{
    QFETCH(bool, open);
    QFETCH(int, size);
    QFETCH(int, cursor);
    QFETCH(int, value);
    EditorState state;
    if (open) {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 11);
        AdoptRom(state, QByteArrayLiteral("game.nes"), bytes);
    }
    state.CursorAddress = cursor;
    const auto byte = state.CursorByte();
    QCOMPARE(byte.has_value(), value >= 0);
    if (byte)
        QCOMPARE(int(*byte), value);
}

void tst_EditorState::storeAtCursor_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("changed");
    QTest::newRow("nothing open") << false << 0 << 0 << 0x21 << false;
    QTest::newRow("empty file") << true << 0 << 0 << 0x21 << false;
    QTest::newRow("a new value") << true << 16 << 3 << 0x3A << true;
    QTest::newRow("the value it holds") << true << 16 << 3 << 33 << false;
    QTest::newRow("last byte") << true << 16 << 15 << 0x3F << true;
    QTest::newRow("cursor past the end") << true << 16 << 16 << 0x21 << false;
    QTest::newRow("negative cursor") << true << 16 << -1 << 0x21 << false;
}

// Exactly the byte at the cursor takes the value, and only when it differs.
void tst_EditorState::storeAtCursor()
{
    QFETCH(bool, open);
    QFETCH(int, size);
    QFETCH(int, cursor);
    QFETCH(int, value);
    QFETCH(bool, changed);
    EditorState state;
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 11);
    if (open)
        AdoptRom(state, QByteArrayLiteral("game.nes"), bytes);
    state.CursorAddress = cursor;
    QCOMPARE(StoreAtCursor(state, static_cast<uint8_t>(value)), changed);
    if (changed)
        bytes[cursor] = static_cast<char>(value);
    QCOMPARE(state.RomData.has_value(), open);
    if (open)
        QCOMPARE(*state.RomData, bytes);
}

QTEST_GUILESS_MAIN(tst_EditorState)
#include "tst_EditorState.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "MenuKeyBinding.h"

#include <QTest>

// Checks how an access key is read from a menu caption and how the keys of an item are joined into
// one string of three parts split by semicolons: the key, the path from the menu bar, the
// shortcut.
class tst_MenuKeyBinding : public QObject {
    Q_OBJECT
private slots:
    void caption_data();
    void caption();
    void binding_data();
    void binding();
};

void tst_MenuKeyBinding::caption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first letter") << "&Open..." << "O" << "Open...";
    QTest::newRow("inside a word, in capitals") << "Find &previous" << "P" << "Find previous";
    QTest::newRow("none") << "Address Up" << "" << "Address Up";
    // The doubled mark has to be passed over as a pair. Otherwise its second half would mark the
    // space, and the S would be missed.
    QTest::newRow("a doubled mark is an ampersand") << "Load && &save" << "S" << "Load & save";
    QTest::newRow("only doubled marks") << "R&&D" << "" << "R&D";
    QTest::newRow("a mark at the end marks nothing") << "Save&" << "" << "Save&";
    // Only A becomes the key, but the later mark is still taken out of the shown text.
    QTest::newRow("the first mark counts") << "&A&b" << "A" << "A&b";
    QTest::newRow("a digit") << "Recent &1" << "1" << "Recent 1";
    // The tab can't be a key, yet its mark is removed, unlike a mark at the very end, which stays.
    QTest::newRow("not a printable character") << "Tab&\tCtrl+T" << "" << "Tab\tCtrl+T";
}

void tst_MenuKeyBinding::caption()
{
    QFETCH(QString, caption);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    QCOMPARE(AccessKey(caption), key);
    QCOMPARE(CaptionWithoutAccessMark(caption), shown);
}

void tst_MenuKeyBinding::binding_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("menuBarPath");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("binding");
    const QStringList file{QStringLiteral("&File")};
    QTest::newRow("key, path and shortcut") << "&Save" << file << "Ctrl+S" << "S;Alt+F:S;Ctrl+S";
    QTest::newRow("no shortcut") << "Save &As..." << file << "" << "A;Alt+F:A;";
    QTest::newRow("a shortcut of two modifiers") << "Find &previous" << QStringList{"F&ind"} << "Shift+F3"
                                                 << "P;Alt+I:P;Shift+F3";
    // Each menu on the way adds its key after Alt+F, and the item's own comes last: R for the
    // submenu, R for the item.
    QTest::newRow("a submenu's item") << "&Recent" << QStringList{"&File", "Open &Recent"} << ""
                                      << "R;Alt+F:R:R;";
    // The empty parts keep their semicolons, so the shortcut can be found by position.
    QTest::newRow("no access key: the shortcut alone, still third") << "Address Up" << file << "Up" << ";;Up";
    QTest::newRow("a menu on the way without a key: no path") << "&Save" << QStringList{"File"} << "Ctrl+S"
                                                               << "S;;Ctrl+S";
    QTest::newRow("a menu of its own: no path") << "&Copy" << QStringList() << "Ctrl+C" << "C;;Ctrl+C";
    QTest::newRow("the shortcut drawn after a tab") << "&Undo\tCtrl+Z" << QStringList() << "" << "U;;Ctrl+Z";
    // Ctrl+Z from the caption wins over the Ctrl+U passed in.
    QTest::newRow("a tab's shortcut before the item's") << "&Undo\tCtrl+Z" << file << "Ctrl+U" << "U;Alt+F:U;Ctrl+Z";
    // With all three parts empty the result is an empty string, not two bare semicolons.
    QTest::newRow("no key at all") << "Address Up" << file << "" << "";
}

void tst_MenuKeyBinding::binding()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, menuBarPath);
    QFETCH(QString, shortcut);
    QFETCH(QString, binding);
    QCOMPARE(MenuKeyBinding(caption, menuBarPath, shortcut), binding);
}

QTEST_GUILESS_MAIN(tst_MenuKeyBinding)
#include "tst_MenuKeyBinding.moc"

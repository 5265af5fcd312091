// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "SaveAnnouncement.h"

#include <QTest>

class tst_SaveAnnouncement : public QObject {
    Q_OBJECT
private slots:
    void announcement_data();
    void announcement();
};

void tst_SaveAnnouncement::announcement_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("save") << false << true << "game.nes" << "Saved game.nes";
    QTest::newRow("failed save: the box says it") << false << false << "game.nes" << "";
    QTest::newRow("save as") << true << true << "copy.nes" << "Saved as copy.nes";
    QTest::newRow("failed save as: Save now writes the new name")
        << true << false << "copy.nes" << "Save now goes to copy.nes";
    QTest::newRow("a name as it is, spaces and all") << true << true << "my game (1).nes" << "Saved as my game (1).nes";
}

void tst_SaveAnnouncement::announcement()
{
    QFETCH(bool, saveAs);
    QFETCH(bool, written);
    QFETCH(QString, fileName);
    QFETCH(QString, spoken);
    const auto text = SaveAnnouncement(saveAs ? SaveCommand::SaveAs : SaveCommand::Save, written, fileName);
    QCOMPARE(text.value_or(QString()), spoken);
    QCOMPARE(text.has_value(), !spoken.isEmpty());
}

QTEST_GUILESS_MAIN(tst_SaveAnnouncement)
#include "tst_SaveAnnouncement.moc"

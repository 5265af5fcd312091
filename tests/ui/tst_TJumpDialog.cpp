// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "JumpDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class tst_TJumpDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void showingFillsTheField();
    void fieldIsFullWhenOpened();
    void everyShowingStartsAfresh();
    void entry_data();
    void entry();
    void cancelWithoutChange_data();
    void cancelWithoutChange();
    void tabReachesCancel();
    void plainAccessKeyOnFocusedButton_data();
    void plainAccessKeyOnFocusedButton();

private:
    std::optional<int32_t> Ask(int32_t shown, const std::function<void(TJumpDialog&)>& user);
    void Replace(const QString& text);

    std::unique_ptr<TJumpDialog> m_dialog;
};

void tst_TJumpDialog::init()
{
    m_dialog = std::make_unique<TJumpDialog>(nullptr);
}

void tst_TJumpDialog::cleanup()
{
    m_dialog.reset();
}

// The dialog as the main window runs it, modally, with the user's part done from inside its event
// loop once it is active; whatever the user leaves open is cancelled.
std::optional<int32_t> tst_TJumpDialog::Ask(int32_t shown, const std::function<void(TJumpDialog&)>& user)
{
    QTimer::singleShot(0, m_dialog.get(), [this, &user] {
        const bool active = QTest::qWaitForWindowActive(m_dialog.get());
        if (active)
            user(*m_dialog);
        if (m_dialog->isVisible())
            m_dialog->reject();
        QVERIFY2(active, "the jump dialog never became active");
    });
    return m_dialog->Ask(shown);
}

// Selects everything and types over it, as a user replaces the opening text.
void tst_TJumpDialog::Replace(const QString& text)
{
    QTest::keyClick(m_dialog->EditAddress, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(m_dialog->EditAddress, Qt::Key_Delete);
    else
        QTest::keyClicks(m_dialog->EditAddress, text);
    QCOMPARE(m_dialog->EditAddress->text(), text);
}

void tst_TJumpDialog::layout_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    QTest::newRow("EditAddress") << "EditAddress" << QRect(8, 8, 73, 20) << QString();
    QTest::newRow("ButtonOk") << "ButtonOk" << QRect(88, 8, 65, 20) << "&OK";
    QTest::newRow("ButtonCancel beyond the client width") << "ButtonCancel" << QRect(176, 8, 65, 20) << "&Cancel";
}

void tst_TJumpDialog::layout()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    static_cast<void>(Ask(0, [&](TJumpDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Jump to..."));
        QCOMPARE(dialog.size(), QSize(162, 37));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));

        const std::pair<const char*, QWidget*> controls[] = {
            {"EditAddress", dialog.EditAddress}, {"ButtonOk", dialog.ButtonOk}, {"ButtonCancel", dialog.ButtonCancel}};
        for (const auto& [name, widget] : controls) {
            if (control != QLatin1String(name))
                continue;
            QCOMPARE(widget->geometry(), geometry);
            QCOMPARE(widget->parentWidget(), &dialog);
            QVERIFY(widget->isVisible());
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                QCOMPARE(button->text(), caption);
                QCOMPARE(button->isDefault(), button == dialog.ButtonOk);
            }
        }
        QCOMPARE(dialog.EditAddress->maxLength(), 8);
        QVERIFY(!dialog.rect().contains(dialog.ButtonCancel->geometry().topLeft()));
    }));
}

void tst_TJumpDialog::showingFillsTheField()
{
    bool asked = false;
    static_cast<void>(Ask(0x1F0, [&](TJumpDialog& dialog) {
        asked = true;
        QCOMPARE(dialog.EditAddress->text(), QStringLiteral("000001f0"));
        QCOMPARE(dialog.EditAddress->cursorPosition(), 8);
        QVERIFY(!dialog.EditAddress->hasSelectedText());
        QCOMPARE(dialog.focusWidget(), dialog.EditAddress);
        QVERIFY(dialog.EditAddress->hasFocus());
    }));
    QVERIFY(asked);
}

void tst_TJumpDialog::fieldIsFullWhenOpened()
{
    const auto answer = Ask(0xABCDEF, [](TJumpDialog& dialog) {
        QTest::keyClicks(dialog.EditAddress, QStringLiteral("12"));
        QCOMPARE(dialog.EditAddress->text(), QStringLiteral("00abcdef"));
        QTest::keyClick(dialog.EditAddress, Qt::Key_Backspace);
        QTest::keyClicks(dialog.EditAddress, QStringLiteral("12"));
        QCOMPARE(dialog.EditAddress->text(), QStringLiteral("00abcde1"));
        QTest::keyClick(dialog.EditAddress, Qt::Key_Return);
    });
    QCOMPARE(answer, std::optional<int32_t>(0xABCDE1));
}

// Focus and text left from an earlier showing never carry over.
void tst_TJumpDialog::everyShowingStartsAfresh()
{
    const auto first = Ask(0x10, [this](TJumpDialog& dialog) {
        Replace(QStringLiteral("77"));
        QTest::keyClick(dialog.EditAddress, Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), dialog.ButtonOk);
        QTest::keyClick(dialog.ButtonOk, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(first, std::nullopt);

    bool asked = false;
    static_cast<void>(Ask(0x2000, [&](TJumpDialog& dialog) {
        asked = true;
        QCOMPARE(dialog.EditAddress->text(), QStringLiteral("00002000"));
        QCOMPARE(dialog.EditAddress->cursorPosition(), 8);
        QCOMPARE(dialog.focusWidget(), dialog.EditAddress);
    }));
    QVERIFY(asked);
}

void tst_TJumpDialog::entry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("address");

    QTest::newRow("1f") << "1f" << int(QDialog::Accepted) << 0x1F;
    QTest::newRow("upper case") << "ABC" << int(QDialog::Accepted) << 0xABC;
    QTest::newRow("zero") << "0" << int(QDialog::Accepted) << 0;
    QTest::newRow("largest positive") << "7fffffff" << int(QDialog::Accepted) << 0x7FFFFFFF;
    QTest::newRow("negative as 32 bits") << "80000000" << int(QDialog::Rejected) << 0;
    QTest::newRow("all ones") << "ffffffff" << int(QDialog::Rejected) << 0;
    QTest::newRow("empty") << "" << int(QDialog::Rejected) << 0;
    QTest::newRow("inner blank") << "1 f" << int(QDialog::Rejected) << 0;
    QTest::newRow("not a hex digit") << "12g" << int(QDialog::Rejected) << 0;
    QTest::newRow("typed prefix") << "0x1f" << int(QDialog::Rejected) << 0;
}

void tst_TJumpDialog::entry()
{
    QFETCH(QString, typed);
    QFETCH(int, result);
    QFETCH(int, address);

    const auto answer = Ask(0x1F0, [&](TJumpDialog& dialog) {
        Replace(typed);
        QTest::keyClick(dialog.EditAddress, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(answer, result == QDialog::Accepted ? std::optional<int32_t>(address) : std::nullopt);
}

void tst_TJumpDialog::cancelWithoutChange_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
    QTest::newRow("Alt+C on the hidden Cancel") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::AltModifier);
}

void tst_TJumpDialog::cancelWithoutChange()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    const auto answer = Ask(0x1F0, [&](TJumpDialog& dialog) {
        Replace(QStringLiteral("40"));
        QTest::keyClick(dialog.EditAddress, Qt::Key(key), modifiers);
        // An access key presses its button with a short visible animation.
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    });
    QCOMPARE(answer, std::nullopt);
}

void tst_TJumpDialog::tabReachesCancel()
{
    const auto answer = Ask(0x1F0, [](TJumpDialog& dialog) {
        QTest::keyClick(dialog.EditAddress, Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), dialog.ButtonOk);
        QTest::keyClick(dialog.ButtonOk, Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), dialog.ButtonCancel);
        QTest::keyClick(dialog.ButtonCancel, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    });
    QCOMPARE(answer, std::nullopt);
}

void tst_TJumpDialog::plainAccessKeyOnFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");

    QTest::newRow("O presses OK") << int(Qt::Key_O) << int(QDialog::Accepted);
    QTest::newRow("C presses Cancel") << int(Qt::Key_C) << int(QDialog::Rejected);
}

void tst_TJumpDialog::plainAccessKeyOnFocusedButton()
{
    QFETCH(int, key);
    QFETCH(int, result);

    const auto answer = Ask(0x1F0, [&](TJumpDialog& dialog) {
        Replace(QStringLiteral("2a"));
        QTest::keyClick(dialog.EditAddress, Qt::Key_Tab);
        QTest::keyClick(dialog.ButtonOk, Qt::Key(key));
        QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(answer, result == QDialog::Accepted ? std::optional<int32_t>(0x2A) : std::nullopt);
}

QTEST_MAIN(tst_TJumpDialog)

#include "tst_TJumpDialog.moc"

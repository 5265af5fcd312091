// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <optional>

// Keys written as a user names them, "Shift+PgDn" or "a", typed one after another at whatever has
// the focus in window, as a keyboard would.
inline void TypeKeys(QWidget* window, const QString& keys)
{
    static const QList<std::pair<QString, Qt::Key>> named{
        {"Left", Qt::Key_Left},       {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
        {"Home", Qt::Key_Home},       {"End", Qt::Key_End},       {"PgUp", Qt::Key_PageUp},   {"PgDn", Qt::Key_PageDown},
        {"Tab", Qt::Key_Tab},         {"Backtab", Qt::Key_Backtab}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter},
        {"Space", Qt::Key_Space},     {"Esc", Qt::Key_Escape},    {"g", Qt::Key_G},
        {"F1", Qt::Key_F1},           {"F3", Qt::Key_F3}};
    for (const QString& token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QStringList parts = token.split(QLatin1Char('+'));
        const QString name = parts.takeLast();
        Qt::KeyboardModifiers modifiers;
        for (const QString& modifier : parts) {
            if (modifier == QLatin1String("Shift"))
                modifiers |= Qt::ShiftModifier;
            else if (modifier == QLatin1String("Ctrl"))
                modifiers |= Qt::ControlModifier;
            else if (modifier == QLatin1String("Alt"))
                modifiers |= Qt::AltModifier;
            else
                qFatal("unknown modifier %s", qPrintable(modifier));
        }
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        std::optional<Qt::Key> key;
        for (const auto& [keyName, code] : named) {
            if (keyName == name)
                key = code;
        }
        if (key) {
            QTest::keyClick(target, *key, modifiers);
        } else if (name.size() == 1) {
            // A digit or letter as typed: its key code and its text, upper case only with Shift.
            const QChar typed = modifiers & Qt::ShiftModifier ? name.front().toUpper() : name.front();
            QTest::keyClick(target, typed.toLatin1(), modifiers);
        } else {
            qFatal("unknown key %s", qPrintable(name));
        }
    }
}

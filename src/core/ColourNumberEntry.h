// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// A colour number typed as two hexadecimal digits, the first one held until the second comes.
// There is no time limit between them, so a slow typist or a screen reader user loses nothing;
// any other key, a click or a change of focus forgets a lone first digit (Cancel). A number above
// the last colour, 0x3F, is refused as a whole.
class ColourNumberEntry {
public:
    enum class Outcome { NoDigit, Waiting, Complete, Refused };

    Outcome Type(uint8_t digit);
    // A key pressed on a control that takes colour numbers: a digit goes in; any other key is
    // NoDigit, after Notice.
    Outcome Key(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    // Every key but a digit or a lone modifier forgets a waiting first digit. The keys the window
    // takes as commands (Up, Page Down, F3) reach the focused control only as a shortcut override,
    // which comes here.
    void Notice(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void Cancel() { m_high.reset(); }
    [[nodiscard]] bool Waiting() const { return m_high.has_value(); }
    // What a screen reader says of a waiting first digit.
    [[nodiscard]] QString WaitingText() const;
    // The number the last two digits made, valid after Complete.
    [[nodiscard]] uint8_t Value() const { return m_value; }

private:
    std::optional<uint8_t> m_high;
    uint8_t m_value = 0;
};

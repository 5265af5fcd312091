// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ColourNumberEntry.h"

#include "KeyCommands.h"
#include "PaletteTable.h"

ColourNumberEntry::Outcome ColourNumberEntry::Type(uint8_t digit)
{
    if (!m_high) {
        m_high = static_cast<uint8_t>(digit & 0x0F);
        return Outcome::Waiting;
    }
    const int number = *m_high * 16 + (digit & 0x0F);
    m_high.reset();
    if (number >= PaletteColours)
        return Outcome::Refused;
    m_value = static_cast<uint8_t>(number);
    return Outcome::Complete;
}

ColourNumberEntry::Outcome ColourNumberEntry::Key(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (IsModifierKey(key))
        return Outcome::NoDigit;
    if (const auto digit = HexDigitTyped(text, modifiers))
        return Type(*digit);
    Cancel();
    return Outcome::NoDigit;
}

QString ColourNumberEntry::WaitingText() const
{
    return QStringLiteral("%1, waiting for the second digit").arg(QString::number(m_high.value_or(0), 16).toUpper());
}

void ColourNumberEntry::Notice(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (!IsModifierKey(key) && !HexDigitTyped(text, modifiers))
        Cancel();
}

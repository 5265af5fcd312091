// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "CommandNotes.h"

#include "SquareNames.h"

namespace {

// The length of a search pattern.
constexpr int32_t PatternBytes = 4;

} // namespace

std::optional<QString> JumpNote(int32_t requested, int32_t dataSize)
{
    if (dataSize <= 0 || requested < dataSize)
        return std::nullopt;
    return QStringLiteral("Beyond the end, so the last byte");
}

std::optional<QString> FindNote(bool forward, int32_t dataSize, int32_t cursorAddress, int32_t match)
{
    if (dataSize <= 0)
        return std::nullopt;
    // Find next reads the match up to its last byte, Find previous back to its first; each visits
    // the addresses beside the cursor first and the cursor's own last.
    const bool wrapped = forward ? (match + PatternBytes - 1) % dataSize <= cursorAddress : match >= cursorAddress;
    if (!wrapped)
        return std::nullopt;
    return forward ? QStringLiteral("Wrapped round to the start") : QStringLiteral("Wrapped round to the end");
}

QString StepUnchangedNote(SquareStep step)
{
    switch (step) {
    case SquareStep::Previous:
        return QStringLiteral("Already at the first byte");
    case SquareStep::Next:
        return QStringLiteral("Already at the last byte");
    case SquareStep::RowStart:
        return QStringLiteral("Already at the row's start");
    case SquareStep::RowEnd:
        return QStringLiteral("Already at the row's end");
    case SquareStep::RowUp:
        return QStringLiteral("Already in the first row");
    case SquareStep::RowDown:
        break;
    }
    return QStringLiteral("Already in the last row");
}

QString ViewUnchangedNote(AddressCommand command)
{
    switch (command) {
    case AddressCommand::Up:
    case AddressCommand::PageUp:
        return QStringLiteral("Already showing the start");
    case AddressCommand::Down:
    case AddressCommand::PageDown:
        break;
    }
    return QStringLiteral("Already showing the end");
}

QString SameColourNote(uint8_t value, const PaletteTable& palette)
{
    return QStringLiteral("Already ") + SwatchName(value, palette);
}

ScreenReaderText WithNote(const QString& note, const ScreenReaderText& text)
{
    const QString joined = text.Rest.isEmpty() ? note : note + QStringLiteral(", ") + text.Rest;
    return {note + QStringLiteral(", ") + text.Whole, text.Where, joined};
}

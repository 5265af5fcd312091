// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "KeyCommands.h"

#include "EditorState.h"
#include "HexDigit.h"

#include <algorithm>

namespace {

constexpr Qt::KeyboardModifiers CommandModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

[[nodiscard]] bool Alone(Qt::KeyboardModifiers modifiers)
{
    return !(modifiers & CommandModifiers);
}

[[nodiscard]] int64_t FloorMod(int64_t value, int64_t divisor)
{
    const int64_t rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

} // namespace

bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

std::optional<SquareStep> StepForKey(int key, Qt::KeyboardModifiers modifiers, bool rowKeys)
{
    if (!Alone(modifiers))
        return std::nullopt;
    switch (key) {
    case Qt::Key_Left:
        return SquareStep::Previous;
    case Qt::Key_Right:
        return SquareStep::Next;
    case Qt::Key_Home:
        return SquareStep::RowStart;
    case Qt::Key_End:
        return SquareStep::RowEnd;
    case Qt::Key_Up:
        return rowKeys ? std::optional(SquareStep::RowUp) : std::nullopt;
    case Qt::Key_Down:
        return rowKeys ? std::optional(SquareStep::RowDown) : std::nullopt;
    default:
        return std::nullopt;
    }
}

bool IsPressKey(int key, Qt::KeyboardModifiers modifiers)
{
    return Alone(modifiers) && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
}

// Shift is allowed here: it is how upper-case letters are typed.
std::optional<uint8_t> HexDigitTyped(const QString& text, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || text.size() != 1)
        return std::nullopt;
    return HexDigitValue(text.front());
}

std::optional<int32_t> SquareAfterStep(int32_t square, SquareStep step, int32_t count, int32_t perRow)
{
    if (count <= 0 || perRow <= 0 || square < 0 || square >= count)
        return std::nullopt;
    const int32_t rowStart = square - square % perRow;
    int64_t next = square;
    switch (step) {
    case SquareStep::Previous:
        next = int64_t{square} - 1;
        break;
    case SquareStep::Next:
        next = int64_t{square} + 1;
        break;
    case SquareStep::RowStart:
        next = rowStart;
        break;
    case SquareStep::RowEnd:
        next = std::min(int64_t{rowStart} + perRow - 1, int64_t{count} - 1);
        break;
    case SquareStep::RowUp:
        next = int64_t{square} - perRow;
        break;
    case SquareStep::RowDown:
        next = int64_t{square} + perRow;
        break;
    }
    if (next < 0 || next >= count)
        return std::nullopt;
    return static_cast<int32_t>(next);
}

std::optional<int32_t> CursorAfterStep(int32_t viewAddress, int32_t dataSize, int32_t cursorAddress,
                                          SquareStep step)
{
    if (dataSize <= 0 || cursorAddress < 0 || cursorAddress >= dataSize)
        return std::nullopt;
    // The grid's rows start at the view, which need not be a multiple of 16 at the end of a file.
    const int64_t rowStart = cursorAddress - FloorMod(int64_t{cursorAddress} - viewAddress, RowBytes);
    int64_t next = cursorAddress;
    switch (step) {
    case SquareStep::Previous:
        next = int64_t{cursorAddress} - 1;
        break;
    case SquareStep::Next:
        next = int64_t{cursorAddress} + 1;
        break;
    case SquareStep::RowStart:
        next = std::max<int64_t>(rowStart, 0);
        break;
    case SquareStep::RowEnd:
        next = std::min<int64_t>(rowStart + RowBytes - 1, int64_t{dataSize} - 1);
        break;
    case SquareStep::RowUp:
    case SquareStep::RowDown:
        return std::nullopt;
    }
    if (next < 0 || next >= dataSize)
        return std::nullopt;
    return static_cast<int32_t>(next);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The keys of the grid and of the colour strips. They act only when pressed alone: their Shift,
// Ctrl, Alt and Meta forms are left to the window, like the address keys'. Up and Down belong to
// the main window's view commands wherever its focus is, so only a strip outside it steps by rows.

// One step of a keyboard focus or selection over squares laid out in rows.
enum class SquareStep { Previous, Next, RowStart, RowEnd, RowUp, RowDown };

// Shift, Ctrl, Alt and the like, pressed on their own before the key they change.
[[nodiscard]] bool IsModifierKey(int key);

// What a plain key does to a selection over squares; rowKeys says whether Up and Down are free.
[[nodiscard]] std::optional<SquareStep> StepForKey(int key, Qt::KeyboardModifiers modifiers, bool rowKeys);

// Enter, Return and Space press the focused square, as a click does.
[[nodiscard]] bool IsPressKey(int key, Qt::KeyboardModifiers modifiers);

// The value of a typed hexadecimal digit, upper or lower case, on the main keys or the keypad.
[[nodiscard]] std::optional<uint8_t> HexDigitTyped(const QString& text, Qt::KeyboardModifiers modifiers);

// The square a step leads to among count squares of perRow to a row, or nothing where the step
// would leave them.
[[nodiscard]] std::optional<int32_t> SquareAfterStep(int32_t square, SquareStep step, int32_t count, int32_t perRow);

// The byte a step selects in the grid: the previous or next byte of the file, the first or last
// byte of the row the grid shows it in. Nothing where the step would leave the data or there is none.
[[nodiscard]] std::optional<int32_t> CursorAfterStep(int32_t viewAddress, int32_t dataSize, int32_t cursorAddress,
                                                        SquareStep step);

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "GridGeometry.h"
#include "KeyCommands.h"
#include "PaletteTable.h"
#include "ScreenReaderText.h"

#include <QString>

#include <cstdint>
#include <optional>

// What a screen reader is told of a command that did less than it was asked, or nothing: what a
// sighted user sees at a glance, a selection that stayed or a view that did not move.

// A jump beyond the last byte, which selects the last byte instead.
[[nodiscard]] std::optional<QString> JumpNote(int32_t requested, int32_t dataSize);

// A find whose scan, from beside the cursor, went past one end of the file and on from the other
// to reach the match's far byte: after the last byte for Find next, before the first for Find
// previous.
[[nodiscard]] std::optional<QString> FindNote(bool forward, int32_t dataSize, int32_t cursorAddress, int32_t match);

// A key on the grid that left the selection and the view as they were.
[[nodiscard]] QString StepUnchangedNote(SquareStep step);
[[nodiscard]] QString ViewUnchangedNote(AddressCommand command);

// A colour stored by key in a byte that already held it: "Already 2A, light green".
[[nodiscard]] QString SameColourNote(uint8_t value, const PaletteTable& palette);

// The note first, then what the screen reader is told of the change; where that names where the
// user is, that part stays as it was, so it can still be left out after the screen reader read it.
[[nodiscard]] ScreenReaderText WithNote(const QString& note, const ScreenReaderText& text);

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a box asked to open with its top-left corner at `requested` goes. A negative coordinate
// (the owner window dragged past the screen's left or top edge) is not used: the box is centred on
// the screen along that axis instead, so it never opens partly out of sight.
[[nodiscard]] QPoint AboutBoxPosition(QPoint requested, QSize boxSize, QRect screen);

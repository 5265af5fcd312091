// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "TextSpans.h"

#include <QAccessible>
#include <QString>

// What the text interfaces hand back for a piece of a text, as TextSpans finds it.
[[nodiscard]] TextUnit UnitOf(QAccessible::TextBoundaryType boundary);
[[nodiscard]] QString PieceOfText(const QString& text, TextSpan span, int* startOffset, int* endOffset);

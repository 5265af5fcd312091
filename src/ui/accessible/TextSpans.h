// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QString>

// The answers a single-line text field gives a screen reader about its text, as pure functions of
// the text so that every question, at any offset, has an answer at once. TextPieceAnswers asks them
// for every text the program offers; LineEditAccessible says which Qt fault they work around.
//
// The text is cut into pieces of the asked-for unit; each offset from 0 to the length minus one
// lies in one piece, and the offset after the last character lies in an empty piece of its own,
// except for a line or paragraph: a one-line field is one line at every offset, its end included,
// so that the line under a caret after the last character is the whole text. Offset -1 stands for
// the end, as screen readers use it. Any other offset outside the text has no piece.

enum class TextUnit { Character, Word, Sentence, Line, Paragraph, Whole };

// Half-open [Start, End); {-1, -1} where the offset lies outside the text.
struct TextSpan {
    int Start = -1;
    int End = -1;

    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

[[nodiscard]] TextSpan SpanAt(const QString& text, int offset, TextUnit unit);
// The piece before the one at `offset`; empty at the start of the text.
[[nodiscard]] TextSpan SpanBefore(const QString& text, int offset, TextUnit unit);
// The piece after the one at `offset`; empty at the end of the text.
[[nodiscard]] TextSpan SpanAfter(const QString& text, int offset, TextUnit unit);
// A field of one font and colour has one run of attributes: the whole text, whatever the offset
// inside it, the end included. A screen reader reads the text run by run, so a shorter run loses
// characters.
[[nodiscard]] TextSpan AttributeRunAt(const QString& text, int offset);

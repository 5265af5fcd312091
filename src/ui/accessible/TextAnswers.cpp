// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "TextAnswers.h"

TextUnit UnitOf(QAccessible::TextBoundaryType boundary)
{
    switch (boundary) {
    case QAccessible::CharBoundary:
        return TextUnit::Character;
    case QAccessible::WordBoundary:
        return TextUnit::Word;
    case QAccessible::SentenceBoundary:
        return TextUnit::Sentence;
    case QAccessible::LineBoundary:
        return TextUnit::Line;
    case QAccessible::ParagraphBoundary:
        return TextUnit::Paragraph;
    case QAccessible::NoBoundary:
        break;
    }
    return TextUnit::Whole;
}

QString PieceOfText(const QString& text, TextSpan span, int* startOffset, int* endOffset)
{
    *startOffset = span.Start;
    *endOffset = span.End;
    if (span.Start < 0)
        return {};
    return text.mid(span.Start, span.End - span.Start);
}

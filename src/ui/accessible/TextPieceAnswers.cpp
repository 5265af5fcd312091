// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "TextPieceAnswers.h"

#include "TextSpans.h"

namespace {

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

QString Piece(const QString& text, TextSpan span, int* startOffset, int* endOffset)
{
    *startOffset = span.Start;
    *endOffset = span.End;
    if (span.Start < 0)
        return {};
    return text.mid(span.Start, span.End - span.Start);
}

} // namespace

QString TextPieceAnswers::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const
{
    const QString text = PieceText();
    return Piece(text, SpanBefore(text, offset, UnitOf(boundaryType)), startOffset, endOffset);
}

QString TextPieceAnswers::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const
{
    const QString text = PieceText();
    return Piece(text, SpanAfter(text, offset, UnitOf(boundaryType)), startOffset, endOffset);
}

QString TextPieceAnswers::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                       int* endOffset) const
{
    const QString text = PieceText();
    return Piece(text, SpanAt(text, offset, UnitOf(boundaryType)), startOffset, endOffset);
}

QString TextPieceAnswers::attributes(int offset, int* startOffset, int* endOffset) const
{
    const TextSpan run = AttributeRunAt(PieceText(), offset);
    *startOffset = run.Start;
    *endOffset = run.End;
    return {};
}

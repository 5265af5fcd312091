// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "TextSpans.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr TextSpan Outside{};

// -1 is the end; anything else outside 0..length is no offset at all.
std::optional<int> OffsetInside(const QString& text, int offset)
{
    const int length = static_cast<int>(text.size());
    if (offset == -1)
        return length;
    if (offset < 0 || offset > length)
        return std::nullopt;
    return offset;
}

bool IsWholeLine(TextUnit unit)
{
    return unit == TextUnit::Line || unit == TextUnit::Paragraph || unit == TextUnit::Whole;
}

// Where the pieces of `unit` start, from 0, ending with the length. A word boundary counts only
// where a word starts or ends, so a run of spaces is one piece, as a caret moving by words sees it.
std::vector<int> PieceBounds(const QString& text, TextUnit unit)
{
    const int length = static_cast<int>(text.size());
    std::vector<int> bounds{0};
    const auto type = unit == TextUnit::Character ? QTextBoundaryFinder::Grapheme
                      : unit == TextUnit::Word    ? QTextBoundaryFinder::Word
                                                  : QTextBoundaryFinder::Sentence;
    QTextBoundaryFinder finder(type, text);
    constexpr auto itemEdges = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    for (qsizetype position = finder.toNextBoundary(); position > 0 && position < length;
         position = finder.toNextBoundary()) {
        if (unit != TextUnit::Word || (finder.boundaryReasons() & itemEdges))
            bounds.push_back(static_cast<int>(position));
    }
    if (length > 0)
        bounds.push_back(length);
    return bounds;
}

// The index in `bounds` of the piece holding `offset`; the empty piece at the end has the index of
// the last bound.
size_t PieceIndex(const std::vector<int>& bounds, int offset)
{
    const auto after = std::upper_bound(bounds.begin(), bounds.end(), offset);
    return static_cast<size_t>(after - bounds.begin()) - 1;
}

TextSpan Piece(const std::vector<int>& bounds, size_t index)
{
    if (index + 1 >= bounds.size())
        return {bounds.back(), bounds.back()};
    return {bounds[index], bounds[index + 1]};
}

} // namespace

TextSpan SpanAt(const QString& text, int offset, TextUnit unit)
{
    const auto at = OffsetInside(text, offset);
    if (!at)
        return Outside;
    if (IsWholeLine(unit))
        return {0, static_cast<int>(text.size())};
    const std::vector<int> bounds = PieceBounds(text, unit);
    return Piece(bounds, PieceIndex(bounds, *at));
}

TextSpan SpanBefore(const QString& text, int offset, TextUnit unit)
{
    const auto at = OffsetInside(text, offset);
    if (!at)
        return Outside;
    if (IsWholeLine(unit))
        return {0, 0};
    const std::vector<int> bounds = PieceBounds(text, unit);
    const size_t index = PieceIndex(bounds, *at);
    if (index == 0)
        return {0, 0};
    return Piece(bounds, index - 1);
}

TextSpan SpanAfter(const QString& text, int offset, TextUnit unit)
{
    const auto at = OffsetInside(text, offset);
    if (!at)
        return Outside;
    const int length = static_cast<int>(text.size());
    if (IsWholeLine(unit))
        return {length, length};
    const std::vector<int> bounds = PieceBounds(text, unit);
    return Piece(bounds, PieceIndex(bounds, *at) + 1);
}

TextSpan AttributeRunAt(const QString& text, int offset)
{
    if (!OffsetInside(text, offset))
        return Outside;
    return {0, static_cast<int>(text.size())};
}

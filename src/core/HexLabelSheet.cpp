// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "HexLabelSheet.h"

#include <stdexcept>
#include <utility>

namespace {

constexpr int DigitA = 0xA;

using StrokeMask = std::array<bool, LabelWidth * LabelHeight>;
using LabelPixels = std::array<LabelPixel, LabelWidth * LabelHeight>;

[[nodiscard]] int PixelIndex(int x, int y)
{
    return y * LabelWidth + x;
}

[[nodiscard]] bool InsideLabel(int x, int y)
{
    return x >= 0 && x < LabelWidth && y >= 0 && y < LabelHeight;
}

void PlaceGlyph(StrokeMask& strokes, int digit, int left)
{
    const DigitGlyph& glyph = DigitGlyphs[static_cast<size_t>(digit)];
    for (int row = 0; row < GlyphHeight; ++row) {
        for (int column = 0; column < GlyphWidth; ++column) {
            if (glyph[static_cast<size_t>(row)][static_cast<size_t>(column)] == '#')
                strokes[static_cast<size_t>(PixelIndex(left + column, GlyphTop + row))] = true;
        }
    }
}

[[nodiscard]] bool TouchesStroke(const StrokeMask& strokes, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (InsideLabel(x + dx, y + dy) && strokes[static_cast<size_t>(PixelIndex(x + dx, y + dy))])
                return true;
        }
    }
    return false;
}

// The A's top row is narrower than its legs; with the outline's square corners it would read as
// a box, so the four corner pixels are left out.
void RoundTopOfA(LabelPixels& label, int left)
{
    const std::array<std::pair<int, int>, 4> corners{{{left - 1, 1}, {left, 0}, {left + 3, 0}, {left + 4, 1}}};
    for (const auto& [x, y] : corners)
        label[static_cast<size_t>(PixelIndex(x, y))] = LabelPixel::Transparent;
}

} // namespace

HexLabelSheet::HexLabelSheet()
{
    for (int value = 0; value < LabelCount; ++value)
        m_labels[static_cast<size_t>(value)] = BuildLabel(value);
}

LabelPixel HexLabelSheet::Pixel(int value, int x, int y) const
{
    if (value < 0 || value >= LabelCount || !InsideLabel(x, y))
        throw std::out_of_range("hex label pixel out of range");
    return m_labels[static_cast<size_t>(value)][static_cast<size_t>(PixelIndex(x, y))];
}

HexLabelSheet::Label HexLabelSheet::BuildLabel(int value)
{
    const int highDigit = value / 16;
    const int lowDigit = value % 16;

    StrokeMask strokes{};
    PlaceGlyph(strokes, highDigit, HighGlyphLeft);
    PlaceGlyph(strokes, lowDigit, LowGlyphLeft);

    Label label{};
    for (int y = 0; y < LabelHeight; ++y) {
        for (int x = 0; x < LabelWidth; ++x) {
            const auto index = static_cast<size_t>(PixelIndex(x, y));
            if (strokes[index])
                label[index] = LabelPixel::Stroke;
            else if (TouchesStroke(strokes, x, y))
                label[index] = LabelPixel::Outline;
        }
    }

    if (highDigit == DigitA)
        RoundTopOfA(label, HighGlyphLeft);
    if (lowDigit == DigitA)
        RoundTopOfA(label, LowGlyphLeft);
    return label;
}

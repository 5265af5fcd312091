// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "EditorState.h"
#include "EditorView.h"
#include "HexLabelSheet.h"
#include "PaletteTable.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cstring>

// The cell grid as it must look, painted the plainest way into image (256 x 256, RGB32): each cell
// in its byte's palette entry (entry 0x0F from 0x40 up), black where the data has ended, and the
// cell of framedCursor with a white frame and its byte's label. Before any file the grid is black.
inline void PaintReferenceGrid(QImage& image, const EditorState& state, const EditorView& view,
                               const PaletteTable& palette, const HexLabelSheet& labels, int32_t framedCursor)
{
    constexpr QRgb black = 0xFF000000;
    constexpr QRgb white = 0xFFFFFFFF;
    if (image.size() != QSize(256, 256) || image.format() != QImage::Format_RGB32)
        image = QImage(256, 256, QImage::Format_RGB32);
    image.fill(black);
    if (!state.HasData())
        return;

    const QByteArray& bytes = *state.RomData;
    const auto hasByte = [&](int64_t address) { return address >= 0 && address < state.DataSize; };
    // One pixel row per row of cells, copied to the cells' 16 pixel rows.
    std::array<QRgb, 256> line{};
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            const int64_t address = int64_t{view.ViewAddress} + row * 16 + column;
            QRgb colour = black;
            if (hasByte(address)) {
                const auto value = static_cast<uint8_t>(bytes[static_cast<qsizetype>(address)]);
                const Rgb entry = palette.Entries[value < 64 ? value : 0x0F];
                colour = qRgb(entry.Red, entry.Green, entry.Blue);
            }
            std::fill(line.begin() + column * 16, line.begin() + column * 16 + 16, colour);
        }
        for (int y = row * 16; y < row * 16 + 16; ++y)
            std::memcpy(image.scanLine(y), line.data(), sizeof line);
    }

    const int64_t offset = int64_t{framedCursor} - view.ViewAddress;
    if (offset < 0 || offset >= 256 || !hasByte(framedCursor))
        return;
    const int left = static_cast<int>(offset % 16 * 16);
    const int top = static_cast<int>(offset / 16 * 16);
    for (int i = 0; i < 16; ++i) {
        image.setPixel(left + i, top, white);
        image.setPixel(left + i, top + 15, white);
        image.setPixel(left, top + i, white);
        image.setPixel(left + 15, top + i, white);
    }
    const auto value = static_cast<uint8_t>(bytes[framedCursor]);
    for (int y = 0; y < LabelHeight; ++y) {
        for (int x = 0; x < LabelWidth; ++x) {
            const LabelPixel pixel = labels.Pixel(value, x, y);
            if (pixel != LabelPixel::Transparent)
                image.setPixel(left + 2 + x, top + 4 + y, pixel == LabelPixel::Stroke ? white : qRgb(64, 64, 64));
        }
    }
}

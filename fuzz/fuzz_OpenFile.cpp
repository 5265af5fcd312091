// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "EditorState.h"
#include "EditorView.h"
#include "GridGeometry.h"
#include "HexLabelSheet.h"
#include "JumpAddress.h"
#include "MemoryFile.h"
#include "PaletteTable.h"
#include "Require.h"
#include "RomFile.h"
#include "StatusTexts.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

namespace {

// The view the grid shows must lie inside the data whenever the data fills a page.
void RequireShownView(int32_t view, int32_t dataSize)
{
    Require(view >= 0, "the view never starts before the first byte");
    if (dataSize >= PageBytes)
        Require(int64_t{view} + PageBytes <= dataSize, "a full page ends no later than the last byte");
    else
        Require(view == 0, "a file shorter than a page is shown from its start");
}

// What DrawRom reads for one page: every cell's byte and colour, and the label of the cursor's
// byte when the cursor is on the page.
void PaintPage(const EditorState& state, const EditorView& view, const PaletteTable& palette,
               const HexLabelSheet& labels)
{
    for (int32_t cell = 0; cell < PageBytes; ++cell) {
        const std::optional<int32_t> address = GridCellAddress(view.ViewAddress, state.DataSize, cell);
        Require(address.has_value() == (int64_t{view.ViewAddress} + cell < state.DataSize),
                "exactly the cells before the end of the data have a byte");
        if (address)
            static_cast<void>(CellColour(palette, state.ByteAt(*address)));
    }
    const std::optional<int32_t> cell = CursorCell(view.ViewAddress, state.CursorAddress);
    if (cell && state.CursorAddress < state.DataSize) {
        const uint8_t value = state.ByteAt(state.CursorAddress);
        for (int y = 0; y < LabelHeight; ++y) {
            for (int x = 0; x < LabelWidth; ++x)
                static_cast<void>(labels.Pixel(value, x, y));
        }
        Require(!CursorText(state.CursorAddress, value).isEmpty(), "the cursor text is written");
    }
    Require(!ViewText(view.ViewAddress, state.DataSize).isEmpty(), "the view text is written");
}

} // namespace

// A file of any length and content is opened over a document whose cursor lay anywhere, then
// scrolled, paged, clicked and jumped in as the window would, with the page painted after each.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const HexLabelSheet labels;
    static const PaletteTable palette = [] {
        PaletteTable table;
        for (size_t i = 0; i < table.Entries.size(); ++i)
            table.Entries[i] = {uint8_t(i), uint8_t(i), uint8_t(i)};
        return table;
    }();

    FuzzedDataProvider input(data, size);
    EditorState state;
    state.CursorAddress = input.ConsumeIntegralInRange<int32_t>(0, INT32_MAX);
    const int32_t scrollCandidate = input.ConsumeIntegral<int32_t>();
    const auto command = AddressCommand(input.ConsumeIntegralInRange<int>(0, 3));
    const int32_t x = input.ConsumeIntegral<int32_t>();
    const int32_t y = input.ConsumeIntegral<int32_t>();
    const int32_t jumpAddress = input.ConsumeIntegral<int32_t>();
    const std::vector<uint8_t> bytes = input.ConsumeRemainingBytes<uint8_t>();

    const MemoryFile file(bytes.data(), bytes.size());
    RomReadResult read = ReadRomFile(file.Path());
    Require(read.Result == RomReadResult::Outcome::Loaded, "a regular file of any content opens");
    Require(read.Bytes == QByteArrayView(bytes.data(), qsizetype(bytes.size())), "the document holds the file's bytes");

    const int32_t cursorBefore = state.CursorAddress;
    AdoptRom(state, file.Path(), std::move(read.Bytes));
    // The window shows an opened file from its first page.
    EditorView view;
    const int32_t dataSize = state.DataSize;
    Require(dataSize == int32_t(bytes.size()), "DataSize is the file's length");
    Require(state.CursorAddress == (cursorBefore < dataSize ? cursorBefore : 0),
            "the cursor survives an open that still reaches it");
    const int32_t maximum = ScrollMaximum(dataSize);

    view.ViewAddress = ClampedView(view.ViewAddress, dataSize);
    RequireShownView(view.ViewAddress, dataSize);
    PaintPage(state, view, palette, labels);

    view.ViewAddress = ClampedView(ThumbLimitedPosition(scrollCandidate, maximum) * RowBytes, dataSize);
    RequireShownView(view.ViewAddress, dataSize);
    PaintPage(state, view, palette, labels);

    view.ViewAddress = ClampedView(AddressCommandPosition(view.ViewAddress, command, maximum) * RowBytes, dataSize);
    RequireShownView(view.ViewAddress, dataSize);
    PaintPage(state, view, palette, labels);

    if (const auto pressed
        = GridCellAddress(view.ViewAddress, dataSize, SquareUnderPixel(x, y, ImageRomWidth, ImageRomHeight))) {
        Require(*pressed >= 0 && *pressed < dataSize, "a press selects a byte of the data");
        state.CursorAddress = *pressed;
        PaintPage(state, view, palette, labels);
    }

    if (const auto cursor = JumpCursor(jumpAddress, dataSize)) {
        Require(*cursor >= 0 && *cursor < dataSize, "a jump selects a byte of the data");
        state.CursorAddress = *cursor;
        const int32_t moved = BringIntoView(view.ViewAddress, state.CursorAddress);
        view.ViewAddress = ClampedView(std::clamp(moved / RowBytes, 0, maximum) * RowBytes, dataSize);
        RequireShownView(view.ViewAddress, dataSize);
        Require(CursorCell(view.ViewAddress, state.CursorAddress).has_value(),
                "after a jump the cursor is on the page");
        PaintPage(state, view, palette, labels);
    }
    return 0;
}

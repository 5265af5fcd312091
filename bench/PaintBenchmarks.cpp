// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "BenchData.h"
#include "Benchmarks.h"

#include "GridGeometry.h"
#include "CellGrid.h"
#include "PaletteStrip.h"
#include "QtDesktop.h"
#include "Unit1.h"

namespace {

// The main window with the program's own palette, on a file of the given size. It is never shown:
// DrawRom and DrawPalette still paint their images in full, while the immediate repaint has no
// screen to go to, so the painting is measured just as the limit's fill is.
class OpenedForm {
public:
    OpenedForm(BenchData& data, int mebibytes) : m_opened(m_form.OpenRom(QFile::encodeName(data.RandomFile(mebibytes)))) {}

    [[nodiscard]] bool Opened() const { return m_opened; }
    [[nodiscard]] TForm1& Form() { return m_form; }

private:
    QtDesktop m_desktop{QStringLiteral("Tintwright")};
    TForm1 m_form{m_desktop, QByteArrayLiteral(TINTWRIGHT_PROGRAM), {}};
    bool m_opened = false;
};

// Pressing another cell is the everyday repaint: DrawRom, then DrawPalette, as a click does.
void SelectCells(benchmark::State& state, BenchData& data, int mebibytes)
{
    OpenedForm opened(data, mebibytes);
    if (!opened.Opened()) {
        state.SkipWithError("the file did not open");
        return;
    }
    CellGrid& grid = *opened.Form().ImageRom;
    const QPoint cells[] = {{24, 24}, {40, 40}};
    size_t next = 0;
    for (auto _ : state) {
        next ^= 1;
        grid.MouseDown(Qt::LeftButton, Qt::NoModifier, cells[next].x(), cells[next].y());
    }
    if (opened.Form().State().CursorAddress != SquareUnderPixel(cells[next].x(), cells[next].y(), ImageRomWidth, ImageRomHeight))
        state.SkipWithError("the presses did not select the cells");
}

void FillLimit(benchmark::State& state, BenchData& data)
{
    OpenedForm opened(data, GrowthSizes[0]);
    // Images of the pictures' size and format, filled as a repaint fills theirs.
    QImage grid(opened.Form().ImageRom->Canvas().size(), opened.Form().ImageRom->Canvas().format());
    QImage palette(opened.Form().ImagePal->Canvas().size(), opened.Form().ImagePal->Canvas().format());
    uint colour = 0xFF102030;
    for (auto _ : state) {
        colour ^= 0x00FFFFFF;
        grid.fill(colour);
        palette.fill(colour);
        benchmark::ClobberMemory();
    }
}

// A press on the other of two cells, for the pairs: true when it selected that cell.
auto PressOtherCell(TForm1& form)
{
    return [&form, next = size_t(0)]() mutable {
        const QPoint cells[] = {{24, 24}, {40, 40}};
        next ^= 1;
        form.ImageRom->MouseDown(Qt::LeftButton, Qt::NoModifier, cells[next].x(), cells[next].y());
        return form.State().CursorAddress == SquareUnderPixel(cells[next].x(), cells[next].y(), ImageRomWidth, ImageRomHeight);
    };
}

// The verdict: a press on another cell and the fill of both images in turns, on the same window.
void SelectCellsBesideFill(benchmark::State& state, BenchData& data, int mebibytes)
{
    OpenedForm opened(data, mebibytes);
    if (!opened.Opened()) {
        state.SkipWithError("the file did not open");
        return;
    }
    TForm1& form = opened.Form();
    QImage grid(form.ImageRom->Canvas().size(), form.ImageRom->Canvas().format());
    QImage palette(form.ImagePal->Canvas().size(), form.ImagePal->Canvas().format());
    uint colour = 0xFF102030;
    RunPaired(
        state, PressOtherCell(form),
        [&grid, &palette, &colour] {
            colour ^= 0x00FFFFFF;
            grid.fill(colour);
            palette.fill(colour);
            benchmark::ClobberMemory();
            return true;
        },
        "the presses did not select the cells");
}

// The pixels a press paints, and nothing else: the 256 cells and the 64 swatches filled, and one
// square of each framed and labelled. What is left of a press is looking up the colours, the
// status text and the repaint requests.
void SelectCellsBesideSquares(benchmark::State& state, BenchData& data, int mebibytes)
{
    OpenedForm opened(data, mebibytes);
    if (!opened.Opened()) {
        state.SkipWithError("the file did not open");
        return;
    }
    TForm1& form = opened.Form();
    std::array<Rgb, PageBytes> colours;
    for (size_t cell = 0; cell < colours.size(); ++cell)
        colours[cell] = form.Palette().Entries[cell % PaletteColours];
    RunPaired(
        state, PressOtherCell(form),
        [&form, &colours] {
            form.ImageRom->FillSquares(colours, CellPixels);
            form.ImageRom->MarkSquare(form.ImageListHex, 0x11, 0x27);
            form.ImagePal->FillSquares(std::span(form.Palette().Entries).first(PaletteColours), CellPixels);
            form.ImagePal->MarkSquare(form.ImageListHex, 0x27, 0x27);
            benchmark::ClobberMemory();
            return true;
        },
        "the presses did not select the cells");
}

} // namespace

void RegisterPaintBenchmarks(FigureTable& table, BenchData& data)
{
    benchmark::RegisterBenchmark("fill-images", FillLimit, std::ref(data))->UseRealTime();
    for (const int mebibytes : GrowthSizes) {
        const std::string name = "select-cell/" + SizeName(mebibytes);
        benchmark::RegisterBenchmark(name.c_str(), SelectCells, std::ref(data), mebibytes)->UseRealTime();
    }
    benchmark::RegisterBenchmark("select-cell-and-fill/256MiB", SelectCellsBesideFill, std::ref(data),
                                 BenchData::LargestMebibytes)
        ->UseManualTime();
    benchmark::RegisterBenchmark("select-cell-and-squares/256MiB", SelectCellsBesideSquares, std::ref(data),
                                 BenchData::LargestMebibytes)
        ->UseManualTime();
    table.AddPairedTime("DrawRom+DrawPalette into their images vs fill, in pairs", "select-cell-and-fill/256MiB", 3);
    table.AddPairedInformation("  the same vs painting just their squares, in pairs", "select-cell-and-squares/256MiB");
    // The fill does not depend on the file, so its growth is 1: the repaint must stay constant.
    for (size_t step = 1; step < std::size(GrowthSizes); ++step) {
        table.AddGrowth("DrawRom+DrawPalette, " + std::to_string(GrowthSizes[step - 1]) + " -> "
                            + std::to_string(GrowthSizes[step]) + " MiB file",
                        "select-cell/" + SizeName(GrowthSizes[step]), "select-cell/" + SizeName(GrowthSizes[step - 1]),
                        "fill-images", "fill-images", 2);
    }
}

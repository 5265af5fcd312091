// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "BenchData.h"
#include "Benchmarks.h"
#include "FigureTable.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // This process paints its own windows off screen; the programs whose start-up is timed get
    // the display.
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    char* qtArguments[] = {argv[0], platformOption, offscreen, nullptr};
    int qtArgumentCount = 3;
    QApplication application(qtArgumentCount, qtArguments);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    BenchData data;
    if (!data.Usable())
        qFatal("cannot make a scratch folder in %s", qPrintable(QDir::tempPath()));
    FigureTable table;
    RegisterFileBenchmarks(table, data);
    RegisterSearchBenchmarks(table, data);
    RegisterPaintBenchmarks(table, data);
    RegisterStartupBenchmarks(table, data);
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return table.AllMet() ? 0 : 1;
}

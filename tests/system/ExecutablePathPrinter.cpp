// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

// Started as a copy of the program would be, writes the path it finds for itself and, on a line
// of its own, whether the palette beside it under its name loaded: "loaded" or "black".

#include "PaletteTable.h"
#include "RomFile.h"
#include "RunningExecutable.h"
#include "StartupRules.h"

#include <cstdio>

int main()
{
    const QByteArray path = RunningExecutablePath();
    PaletteTable palette;
    const bool loaded = LoadPaletteFile(PaletteFilePath(path), palette);
    std::fwrite(path.constData(), 1, size_t(path.size()), stdout);
    std::printf("\n%s\n", loaded ? "loaded" : "black");
    return 0;
}

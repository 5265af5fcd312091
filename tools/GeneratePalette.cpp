// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "GeneratedFile.h"
#include "NesPaletteModel.h"

// Writes the computed palette as a palette file: 64 entries of red, green, blue, 192 bytes.
int main(int argc, char* argv[])
{
    std::vector<uint8_t> bytes;
    for (const PaletteRgb& colour : ComputeNesPalette())
        bytes.insert(bytes.end(), colour.begin(), colour.end());
    return WriteGeneratedFile(argc, argv, "palette file", bytes);
}

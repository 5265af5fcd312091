// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "DemoRom.h"
#include "GeneratedFile.h"

// Writes the demo iNES image to the given path.
int main(int argc, char* argv[])
{
    return WriteGeneratedFile(argc, argv, "demo image", BuildDemoRom());
}

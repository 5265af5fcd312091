// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <cstdint>
#include <vector>

// Runs a build-time generator's main: checks for the one output path argument and writes bytes
// there. Returns the process exit status: 0 written, 1 write failed, 2 wrong arguments.
int WriteGeneratedFile(int argc, char* argv[], const char* what, const std::vector<uint8_t>& bytes);

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "GeneratedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

int ReportWriteFailure(const char* what, const char* path)
{
    const int reason = errno;
    std::cerr << "cannot write " << what << " " << path << ": " << std::strerror(reason) << "\n";
    return 1;
}

} // namespace

int WriteGeneratedFile(int argc, char* argv[], const char* what, const std::vector<uint8_t>& bytes)
{
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "generator") << " OUTPUT\n";
        return 2;
    }
    const char* path = argv[1];

    // Written aside and renamed into place, so a failed run never leaves a half-written file that
    // the build would take as up to date.
    const std::string partPath = std::string(path) + ".part";
    std::ofstream out(partPath, std::ios::binary | std::ios::trunc);
    if (!out)
        return ReportWriteFailure(what, path);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out || std::rename(partPath.c_str(), path) != 0) {
        const int status = ReportWriteFailure(what, path);
        std::remove(partPath.c_str());
        return status;
    }
    return 0;
}

#include "NesPaletteModel.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

int ReportWriteFailure(const char* path)
{
    const int reason = errno;
    std::cerr << "cannot write palette file " << path << ": " << std::strerror(reason) << "\n";
    return 1;
}

} // namespace

// Writes the computed palette as a palette file: 64 entries of red, green, blue, 192 bytes.
int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "tintwright_palettegen")
                  << " OUTPUT.pal\n";
        return 2;
    }
    const char* path = argv[1];

    std::vector<char> bytes;
    for (const PaletteRgb& colour : ComputeNesPalette())
        for (const uint8_t component : colour)
            bytes.push_back(static_cast<char>(component));

    // Written aside and renamed into place, so a failed run never leaves a half-written palette
    // that the build would take as up to date.
    const std::string partPath = std::string(path) + ".part";
    std::ofstream out(partPath, std::ios::binary | std::ios::trunc);
    if (!out)
        return ReportWriteFailure(path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out || std::rename(partPath.c_str(), path) != 0) {
        const int status = ReportWriteFailure(path);
        std::remove(partPath.c_str());
        return status;
    }
    return 0;
}

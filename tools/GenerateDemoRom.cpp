#include "DemoRom.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

int ReportWriteFailure(const char* path)
{
    const int reason = errno;
    std::cerr << "cannot write demo image " << path << ": " << std::strerror(reason) << "\n";
    return 1;
}

} // namespace

// Writes the demo iNES image to the given path.
int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "tintwright_demorom") << " OUTPUT.nes\n";
        return 2;
    }
    const char* path = argv[1];
    const std::vector<uint8_t> rom = BuildDemoRom();

    // Written aside and renamed into place, so a failed run never leaves a half-written image that
    // the build would take as up to date.
    const std::string partPath = std::string(path) + ".part";
    std::ofstream out(partPath, std::ios::binary | std::ios::trunc);
    if (!out)
        return ReportWriteFailure(path);
    out.write(reinterpret_cast<const char*>(rom.data()), static_cast<std::streamsize>(rom.size()));
    out.close();
    if (!out || std::rename(partPath.c_str(), path) != 0) {
        const int status = ReportWriteFailure(path);
        std::remove(partPath.c_str());
        return status;
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

// Started as a helper program, writes the descriptors it was given, in ascending order, one a line,
// to the file its one argument names. The listing is taken before that file is opened, and
// without the descriptor it reads the listing through.

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing)
        return 3;
    std::set<int> descriptors;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        const int descriptor = std::atoi(entry->d_name);
        if (descriptor != ::dirfd(listing))
            descriptors.insert(descriptor);
    }
    ::closedir(listing);
    FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 4;
    for (const int descriptor : descriptors)
        std::fprintf(out, "%d\n", descriptor);
    return std::fclose(out) == 0 ? 0 : 5;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

// A second copy of the program, in short: opens the file its one argument names, says so with its
// process id on a line of its own, then saves the document with its first byte changed and
// writes how the save ended: "written", or the reason it gave. A test holds it inside its save
// (strace delaying a system call) while it changes the file.

#include "RomFile.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const QByteArray path(argv[1]);
    RomReadResult opened = ReadRomFile(path);
    if (opened.Result != RomReadResult::Outcome::Loaded || opened.Bytes.isEmpty())
        return 3;
    opened.Bytes[0] = char(~opened.Bytes[0]);
    std::printf("opened %d\n", int(::getpid()));
    std::fflush(stdout);
    const RomWriteResult written = WriteRomFile(path, opened.Bytes, opened.Origin);
    std::printf("%s\n", written.Written ? "written" : qPrintable(written.Error));
    std::fflush(stdout);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

// A system call held as a stalled network folder holds it: the armed call waits on entry until
// the test lets it go, so a test can cancel a save in the middle of it and see what the save does
// once the call returns. The functions below take the place of the C library's in the whole test
// program, so only one source file of a test may include this header. Unarmed, they do what the
// system calls do.
namespace HeldCall {
// The call to hold ("pread", "pwrite", "fsync"), and which one of them: 1 is the next.
inline std::mutex Mutex;
inline std::condition_variable Changed;
inline QByteArray Name;
inline int Countdown = 0;
inline bool Holding = false;
inline bool Released = false;

inline void Arm(const QByteArray& name, int which)
{
    const std::lock_guard lock(Mutex);
    Name = name;
    Countdown = which;
    Holding = Released = false;
}

// Holds the calling thread while it is the armed call, until the test lets it go.
inline void EnterCall(const char* name)
{
    std::unique_lock lock(Mutex);
    if (Countdown == 0 || Name != name || --Countdown != 0)
        return;
    Holding = true;
    Changed.notify_all();
    Changed.wait(lock, [] { return Released; });
}

// Waits until the armed call is held; false if the work ended without reaching it.
template <typename Ended>
bool WaitUntilHeld(Ended ended)
{
    std::unique_lock lock(Mutex);
    while (!Holding) {
        if (ended())
            return false;
        Changed.wait_for(lock, std::chrono::milliseconds(10));
    }
    return true;
}

inline bool IsHeld()
{
    const std::lock_guard lock(Mutex);
    return Holding && !Released;
}

inline void Release()
{
    const std::lock_guard lock(Mutex);
    Released = true;
    Countdown = 0;
    Changed.notify_all();
}
} // namespace HeldCall

extern "C" ssize_t pread(int fd, void* data, size_t size, off_t offset)
{
    HeldCall::EnterCall("pread");
    return ::syscall(SYS_pread64, fd, data, size, offset);
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    HeldCall::EnterCall("pwrite");
    return ::syscall(SYS_pwrite64, fd, data, size, offset);
}

extern "C" int fsync(int fd)
{
    HeldCall::EnterCall("fsync");
    return int(::syscall(SYS_fsync, fd));
}


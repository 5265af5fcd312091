// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "BenchData.h"
#include "Benchmarks.h"
#include "WindowWatcher.h"

#include <QFile>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

struct ResidentMemory {
    double Now = 0;
    double Peak = 0;
};

// VmRSS and VmHWM of a running process, in bytes.
ResidentMemory MemoryOf(pid_t pid)
{
    ResidentMemory memory;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    double kibibytes = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> kibibytes)
            memory.Now = kibibytes * 1024;
        else if (key == "VmHWM:" && status >> kibibytes)
            memory.Peak = kibibytes * 1024;
    }
    return memory;
}

// The started program gets the real display whatever platform this process paints on, and says
// nothing on the terminal.
pid_t Start(const std::vector<std::string>& command)
{
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "QT_QPA_PLATFORM=", 16) != 0)
            environment.push_back(*variable);
    }
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), environment.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(pid_t pid)
{
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// From starting the program to its main window being mapped, and its resident memory then. The
// peak is read a moment later, once whatever the first showing set off has run.
void StartUntilMapped(benchmark::State& state, const std::vector<std::string>& command)
{
    WindowWatcher watcher;
    if (!watcher.Connected()) {
        state.SkipWithError("needs an X display (scripts/bench starts Xvfb)");
        return;
    }
    double resident = 0;
    double peak = 0;
    for (auto _ : state) {
        watcher.Forget();
        const auto start = BenchClock::now();
        const pid_t pid = Start(command);
        const bool mapped = pid > 0 && watcher.WaitForMappedWindow(20s);
        const double seconds = SecondsSince(start);
        if (!mapped) {
            if (pid > 0)
                Stop(pid);
            state.SkipWithError("no window was mapped");
            break;
        }
        resident += MemoryOf(pid).Now;
        std::this_thread::sleep_for(300ms);
        peak += MemoryOf(pid).Peak;
        Stop(pid);
        state.SetIterationTime(seconds);
    }
    state.counters["resident"] = benchmark::Counter(resident, benchmark::Counter::kAvgIterations);
    state.counters["peak"] = benchmark::Counter(peak, benchmark::Counter::kAvgIterations);
}

// From starting the program to its window being mapped; nothing when no window came. The program
// is stopped afterwards, outside the time.
std::optional<double> SecondsUntilMapped(WindowWatcher& watcher, const std::vector<std::string>& command)
{
    watcher.Forget();
    const auto start = BenchClock::now();
    const pid_t pid = Start(command);
    const bool mapped = pid > 0 && watcher.WaitForMappedWindow(20s);
    const double seconds = SecondsSince(start);
    if (pid > 0)
        Stop(pid);
    return mapped ? std::optional<double>(seconds) : std::nullopt;
}

// The verdict on start-up: the program and the window with the same menu bar, started in turns.
void StartBesideMenuWindow(benchmark::State& state, const std::vector<std::string>& command)
{
    WindowWatcher watcher;
    if (!watcher.Connected()) {
        state.SkipWithError("needs an X display (scripts/bench starts Xvfb)");
        return;
    }
    RunPairedSelfTimed(
        state, [&watcher, &command] { return SecondsUntilMapped(watcher, command); },
        [&watcher] { return SecondsUntilMapped(watcher, {MENU_WINDOW_PROGRAM}); }, "no window was mapped");
}

} // namespace

void RegisterStartupBenchmarks(FigureTable& table, BenchData& data)
{
    constexpr int StartupMebibytes = 4;
    const auto program = [&data](int mebibytes) {
        const QByteArray file = QFile::encodeName(data.RandomFile(mebibytes));
        return std::vector<std::string>{TINTWRIGHT_PROGRAM, file.toStdString()};
    };
    benchmark::RegisterBenchmark("start/minimal-window", [](benchmark::State& state) {
        StartUntilMapped(state, {MINIMAL_WINDOW_PROGRAM});
    })->UseManualTime()->Iterations(3);
    benchmark::RegisterBenchmark("start/4MiB-and-menu-window", [program](benchmark::State& state) {
        StartBesideMenuWindow(state, program(StartupMebibytes));
    })->UseManualTime()->Iterations(6);
    benchmark::RegisterBenchmark("start/4MiB", [program](benchmark::State& state) {
        StartUntilMapped(state, program(StartupMebibytes));
    })->UseManualTime()->Iterations(3);
    benchmark::RegisterBenchmark("start/256MiB", [program](benchmark::State& state) {
        StartUntilMapped(state, program(BenchData::LargestMebibytes));
    })->UseManualTime()->Iterations(1);

    table.AddPairedTime("start-up to mapped window, 4 MiB vs menu window, in pairs", "start/4MiB-and-menu-window",
                        1.5);
    table.AddInformation("start-up to mapped window, 4 MiB vs bare QWidget", "start/4MiB", "start/minimal-window");
    table.AddMemory("resident memory then vs minimal", "start/4MiB", "resident", "start/minimal-window", "resident",
                    1.1 * StartupMebibytes * Mebibyte + 10 * Mebibyte);
    table.AddMemory("peak resident memory opening 256 MiB vs minimal", "start/256MiB", "peak", "start/minimal-window",
                    "resident", 1.05 * BenchData::LargestMebibytes * Mebibyte);
}

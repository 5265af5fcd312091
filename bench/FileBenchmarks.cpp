// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "BenchData.h"
#include "Benchmarks.h"

#include "EditorState.h"
#include "RomFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// What the limits do with a file, in the plainest system calls; false on any failure.
bool ReadWhole(const QByteArray& path, char* buffer, qsizetype size)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer + done, size_t(size - done));
        // An interrupted call moved no data and is repeated; this has to be tested before the
        // general failure below, which would end the loop.
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file ended early. Both that and an error leave the loop, so the
        // descriptor is still closed and the short count makes the result false.
        if (got <= 0)
            break;
        done += got;
    }
    ::close(fd);
    return done == size;
}

// Puts the bytes in a temporary file, syncs it and only then renames it over the target, so the
// target's name never leads to a partly written file. Both paths must be on one file system for
// the rename to work.
bool WriteAndRename(const QByteArray& temporary, const QByteArray& target, QByteArrayView bytes)
{
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            break;
        done += wrote;
    }
    // Sync and close get their own statements because a chain of && would skip the close after a
    // failed sync and leak the descriptor.
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    return done == bytes.size() && synced && closed && ::rename(temporary.constData(), target.constData()) == 0;
}

void Open(benchmark::State& state, BenchData& data, int mebibytes)
{
    const QString path = data.RandomFile(mebibytes);
    for (auto _ : state) {
        // Built before the clock starts and destroyed after the time is reported, so neither is
        // counted.
        EditorState editor;
        const auto start = BenchClock::now();
        RomReadResult read = ReadRomFile(QFile::encodeName(path));
        // Noted before the bytes are moved out of the result, and checked only once the time is
        // taken.
        const bool loaded = read.Result == RomReadResult::Outcome::Loaded;
        AdoptRom(editor, QFile::encodeName(path), std::move(read.Bytes));
        state.SetIterationTime(SecondsSince(start));
        if (!loaded || editor.DataSize != mebibytes * Mebibyte) {
            // The loop has to be left at once after SkipWithError; the library does not end it by
            // itself.
            state.SkipWithError("the open failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * mebibytes * Mebibyte);
}

enum class ReadMemory { Fresh, Reused };

// Fresh is the same work as an open: the memory comes anew each time from QByteArray's allocation,
// uninitialised, so the kernel faults its pages in while read() fills them. Reused is the copy out
// of the page cache alone, into a buffer allocated and touched beforehand; an open cannot do this,
// so it only shows what the faulting costs.
void ReadLimit(benchmark::State& state, BenchData& data, int mebibytes, ReadMemory memory)
{
    const QByteArray path = QFile::encodeName(data.RandomFile(mebibytes));
    // Filling with zeros touches every page before the first iteration. For Fresh this stays empty
    // and its pointer is replaced below.
    QByteArray reused(memory == ReadMemory::Reused ? mebibytes * Mebibyte : 0, '\0');
    for (auto _ : state) {
        const auto start = BenchClock::now();
        QByteArray fresh;
        char* target = reused.data();
        if (memory == ReadMemory::Fresh) {
            // Allocated inside the timed part on purpose, but freed at the end of the iteration,
            // after the time is reported.
            fresh = QByteArray(mebibytes * Mebibyte, Qt::Uninitialized);
            target = fresh.data();
        }
        const bool read = ReadWhole(path, target, qsizetype(mebibytes) * Mebibyte);
        state.SetIterationTime(SecondsSince(start));
        if (!read) {
            state.SkipWithError("the read failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * mebibytes * Mebibyte);
}

// Each save starts with nothing else waiting to be written, so it pays for its own bytes only.
// The document's last byte changes before every save, as an edit would: a document that equals
// the file writes nothing, and one that differs only at its end is the longest comparison.
void Save(benchmark::State& state, BenchData& data, int mebibytes)
{
    const QByteArrayView random = data.RandomBytes(mebibytes);
    QByteArray bytes(random.data(), random.size());
    const QByteArray path = QFile::encodeName(data.Path(QStringLiteral("saved-%1MiB.bin").arg(mebibytes)));
    if (!WriteRomFile(path, bytes, std::nullopt).Written) {
        state.SkipWithError("the first save failed");
        return;
    }
    for (auto _ : state) {
        bytes[bytes.size() - 1] = char(~bytes[bytes.size() - 1]);
        ::sync();
        const auto start = BenchClock::now();
        const RomWriteResult written = WriteRomFile(path, bytes, std::nullopt);
        state.SetIterationTime(SecondsSince(start));
        if (!written.Written) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * mebibytes * Mebibyte);
}

// The yardstick for Save: the same bytes, folder, sync beforehand and clock placement, so that the
// two differ only in how the file gets written.
void WriteLimit(benchmark::State& state, BenchData& data, int mebibytes)
{
    const QByteArrayView bytes = data.RandomBytes(mebibytes);
    const QByteArray target = QFile::encodeName(data.Path(QStringLiteral("written-%1MiB.bin").arg(mebibytes)));
    // Beside the target, which keeps the rename within one file system.
    const QByteArray temporary = target + ".new";
    for (auto _ : state) {
        ::sync();
        const auto start = BenchClock::now();
        const bool written = WriteAndRename(temporary, target, bytes);
        state.SetIterationTime(SecondsSince(start));
        if (!written) {
            state.SkipWithError("the write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * mebibytes * Mebibyte);
}

} // namespace

void RegisterFileBenchmarks(FigureTable& table, BenchData& data)
{
    // The table finds samples by name alone, so the names registered here must match those given
    // to it below, letter for letter.
    for (const int mebibytes : GrowthSizes) {
        const std::string size = SizeName(mebibytes);
        // Manual time makes the library use what SetIterationTime reports, leaving out the setup
        // and sync in each iteration. The reference wrapper is needed because arguments are stored
        // by copy and BenchData cannot be copied; it must outlive the run.
        benchmark::RegisterBenchmark(("open/" + size).c_str(), Open, std::ref(data), mebibytes)->UseManualTime();
        benchmark::RegisterBenchmark(("read/fresh/" + size).c_str(), ReadLimit, std::ref(data), mebibytes,
                                     ReadMemory::Fresh)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("save/" + size).c_str(), Save, std::ref(data), mebibytes)->UseManualTime();
        benchmark::RegisterBenchmark(("write/" + size).c_str(), WriteLimit, std::ref(data), mebibytes)->UseManualTime();
    }
    const std::string largest = SizeName(BenchData::LargestMebibytes);
    benchmark::RegisterBenchmark(("read/reused/" + largest).c_str(), ReadLimit, std::ref(data),
                                 BenchData::LargestMebibytes, ReadMemory::Reused)
        ->UseManualTime();
    // Passes while the open takes at most 1.3 times as long as the read: 130 ms against 100 ms
    // just meets it.
    table.AddTime("open 256 MiB, page-cached, vs read() into new memory", "open/" + largest, "read/fresh/" + largest,
                  1.3);
    table.AddInformation("open 256 MiB vs read() into a reused buffer", "open/" + largest, "read/reused/" + largest);
    table.AddTime("save 256 MiB vs write+fsync+rename", "save/256MiB", "write/256MiB", 1.5);
    // The prefixes are completed with a size, as in "open/16MiB", giving one row for 1 to 16 MiB
    // and one for 16 to 256.
    AddGrowthRows(table, "open", "open/", "read/fresh/");
    AddGrowthRows(table, "save", "save/", "write/");
}

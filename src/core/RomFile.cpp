// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RomFile.h"

#include "EditorState.h"
#include "InPlaceSave.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 PaletteFileBytes = PaletteColours * 3;

QString SystemReason(int error)
{
    return qt_error_string(error);
}

// Closes the descriptor on every path out of the read.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    [[nodiscard]] int get() const { return m_fd; }

private:
    int m_fd = -1;
};

RomReadResult Failure(const QString& reason)
{
    return {RomReadResult::Outcome::Failed, {}, reason};
}

// Only a regular file of addressable size can be a document; a FIFO or a device could block the
// program forever or never end.
std::optional<QString> Unusable(const struct stat& info)
{
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("It is not a regular file.");
    if (info.st_size > MaxDataSize)
        return QStringLiteral("It is larger than 2,147,483,647 bytes, the most that can be edited.");
    return std::nullopt;
}

} // namespace

bool LoadPaletteFile(const QString& path, PaletteTable& table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < PaletteFileBytes)
        return true;
    const QByteArray bytes = file.read(PaletteFileBytes);
    if (bytes.size() < PaletteFileBytes)
        return true;
    for (int i = 0; i < PaletteColours; ++i) {
        table.Entries[static_cast<size_t>(i)] = {static_cast<uint8_t>(bytes[3 * i]),
                                                 static_cast<uint8_t>(bytes[3 * i + 1]),
                                                 static_cast<uint8_t>(bytes[3 * i + 2])};
    }
    return true;
}

RomReadResult ReadRomFile(const QString& path)
{
    const QByteArray localPath = QFile::encodeName(path);
    if (localPath.isEmpty())
        return {};

    struct stat info {};
    if (::stat(localPath.constData(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {};
        return Failure(SystemReason(error));
    }
    if (S_ISDIR(info.st_mode))
        return {};
    if (const auto reason = Unusable(info))
        return Failure(*reason);

    // Non-blocking, in case the path was swapped for a FIFO since the check above.
    const FileDescriptor fd(::open(localPath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return Failure(SystemReason(errno));
    if (::fstat(fd.get(), &info) != 0)
        return Failure(SystemReason(errno));
    if (const auto reason = Unusable(info))
        return Failure(*reason);

    QByteArray bytes(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Failure(SystemReason(errno));
        }
        if (got == 0)
            break;
        done += got;
    }
    // A file that shrank while it was read is taken as it now is.
    bytes.truncate(done);
    return {RomReadResult::Outcome::Loaded, std::move(bytes), {}};
}

RomWriteResult WriteRomFile(const QString& path, const QByteArray& bytes)
{
    // A folder that refuses new files leaves no room for a temporary file. Qt's own fallback for
    // it empties the file before writing, so a save that then failed would lose the file.
    if (OnlyWritableInPlace(path))
        return WriteOverFile(path, bytes);
    QSaveFile file(path);
    // Unbuffered: a write the disk cuts short must show here. From Qt's buffer it would only fail
    // inside commit(), which does not notice and puts the short file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};
    // A short write sets no error; the next one reports why the disk stopped taking bytes.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return {false, reason};
        }
        done += written;
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

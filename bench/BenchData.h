// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <map>

inline constexpr int64_t Mebibyte = 1024 * 1024;

// The inputs every benchmark shares, made once per run: random bytes, files holding them in a
// scratch folder under the system's temporary folder, removed when the run ends.
class BenchData {
public:
    // The largest size measured; smaller sizes use a prefix of the same bytes.
    static constexpr int LargestMebibytes = 256;
    // No random byte has this value, so memchr for it crosses the whole buffer.
    static constexpr char AbsentByte = '\xFF';

    [[nodiscard]] bool Usable() const { return m_folder.isValid(); }
    [[nodiscard]] QString Path(const QString& name) const { return m_folder.filePath(name); }

    // The same pseudo-random bytes on every run, from a fixed seed.
    [[nodiscard]] QByteArrayView RandomBytes(int mebibytes);
    // A file holding RandomBytes(mebibytes), written on first use and so in the page cache.
    [[nodiscard]] QString RandomFile(int mebibytes);
    [[nodiscard]] QByteArrayView UniformBytes(int mebibytes, char value);

private:
    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/tintwright-bench-XXXXXX")};
    QByteArray m_random;
    std::map<int, QString> m_files;
    std::map<char, QByteArray> m_uniform;
};

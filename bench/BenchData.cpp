// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "BenchData.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <random>

// Builds each benchmark input on first request and keeps it for later ones; an empty buffer or
// path marks an input not made yet. The buffers are filled once at 256 MiB and handed out as views
// of their first bytes, so a view holds no data itself and must not outlive this object.
QByteArrayView BenchData::RandomBytes(int mebibytes)
{
    Q_ASSERT(mebibytes <= LargestMebibytes);
    if (m_random.isEmpty()) {
        m_random.resize(LargestMebibytes * Mebibyte);
        std::mt19937_64 generator(20240601);
        for (qsizetype at = 0; at < m_random.size(); at += sizeof(uint64_t)) {
            const uint64_t word = generator();
            std::memcpy(m_random.data() + at, &word, sizeof word);
        }
        // Has to follow the fill, since the generator yields 0xFF too; zero then turns up about
        // twice as often as other values.
        std::replace(m_random.begin(), m_random.end(), AbsentByte, '\0');
    }
    return QByteArrayView(m_random.constData(), mebibytes * Mebibyte);
}

QString BenchData::RandomFile(int mebibytes)
{
    auto& path = m_files[mebibytes];
    if (path.isEmpty()) {
        path = Path(QStringLiteral("random-%1MiB.bin").arg(mebibytes));
        const QByteArrayView bytes = RandomBytes(mebibytes);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

QByteArrayView BenchData::UniformBytes(int mebibytes, char value)
{
    Q_ASSERT(mebibytes <= LargestMebibytes);
    QByteArray& bytes = m_uniform[value];
    if (bytes.isEmpty())
        bytes = QByteArray(LargestMebibytes * Mebibyte, value);
    return QByteArrayView(bytes.constData(), mebibytes * Mebibyte);
}

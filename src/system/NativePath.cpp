// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "NativePath.h"

#include "FileDialogRules.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <dirent.h>
#include <sys/stat.h>

namespace {

bool Exists(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

// The one raw name in folder that Qt shows as shownName, if exactly one does.
std::optional<QByteArray> RawNameShownAs(const QByteArray& folder, const QString& shownName)
{
    DIR* listing = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!listing)
        return std::nullopt;
    std::optional<QByteArray> found;
    bool ambiguous = false;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray raw(entry->d_name);
        if (QFile::decodeName(raw) != shownName)
            continue;
        ambiguous = found.has_value();
        found = raw;
        if (ambiguous)
            break;
    }
    ::closedir(listing);
    return ambiguous ? std::nullopt : found;
}

} // namespace

QByteArray NativePathOfShownPath(const QString& shown)
{
    const QByteArray direct = QFile::encodeName(shown);
    if (Exists(direct))
        return direct;
    QByteArray path;
    const QStringList parts = shown.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += '/';
        const QString& part = parts[i];
        const QByteArray encoded = QFile::encodeName(part);
        if (part.isEmpty() || Exists(path + encoded)) {
            path += encoded;
            continue;
        }
        const QByteArray folder = i > 0 ? path.chopped(1) : QByteArray();
        path += RawNameShownAs(folder.isEmpty() && i > 0 ? QByteArrayLiteral("/") : folder, part).value_or(encoded);
    }
    return path;
}

bool IsOtherExistingFile(const QByteArray& path, const QByteArray& documentPath)
{
    struct stat found {};
    if (::lstat(path.constData(), &found) != 0)
        return false;
    struct stat document {};
    if (documentPath.isEmpty() || ::stat(documentPath.constData(), &document) != 0)
        return true;
    struct stat followed {};
    const struct stat& target = ::stat(path.constData(), &followed) == 0 ? followed : found;
    return target.st_dev != document.st_dev || target.st_ino != document.st_ino;
}

std::optional<QByteArray> NativePathOfUrl(const QUrl& url)
{
    if (!url.isValid() || url.scheme() != QLatin1String("file"))
        return std::nullopt;
    const QString host = url.host();
    if (!host.isEmpty() && host != QLatin1String("localhost"))
        return std::nullopt;
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // A NUL would end the name early and open another file; a relative path would be taken from
    // whatever folder the program was started in, which the sender cannot know.
    if (!path.startsWith('/') || path.contains('\0'))
        return std::nullopt;
    return path;
}

std::optional<QByteArray> SingleDroppedFile(const QMimeData& data)
{
    // Qt takes a text/uri-list's comment lines for URLs too, so the list is read here.
    const QString uriList = QStringLiteral("text/uri-list");
    if (!data.hasFormat(uriList))
        return std::nullopt;
    const QList<QByteArray> entries = UriListEntries(data.data(uriList));
    if (entries.size() != 1)
        return std::nullopt;
    return NativePathOfUrl(QUrl::fromEncoded(entries.constFirst()));
}

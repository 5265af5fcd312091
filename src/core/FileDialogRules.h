// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The name a file dialog hands back, with the extension the dialogs add to a name typed without
// one: only a last part that holds no "." gets it, as Qt's own dialogs do it.
[[nodiscard]] QString WithDefaultExtension(const QString& path, const QString& extension);

// The entries of a text/uri-list: one per line, without the comment lines ("# ...") and the blank
// lines the format allows.
[[nodiscard]] QList<QByteArray> UriListEntries(const QByteArray& uriList);

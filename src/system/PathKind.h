// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>

// Whether path names a folder, following links as the system does; false where nothing is there
// or it cannot be looked at.
[[nodiscard]] bool IsFolder(const QByteArray& path);

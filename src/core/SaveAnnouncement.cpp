// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "SaveAnnouncement.h"

std::optional<QString> SaveAnnouncement(SaveCommand command, bool written, const QString& fileName)
{
    if (command == SaveCommand::Save)
        return written ? std::optional(QStringLiteral("Saved ") + fileName) : std::nullopt;
    return written ? QStringLiteral("Saved as ") + fileName : QStringLiteral("Save now goes to ") + fileName;
}

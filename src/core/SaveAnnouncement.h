// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QString>

#include <optional>

enum class SaveCommand { Save, SaveAs };

// What a screen reader is told once a save is over, as a sighted user sees it in the file's time
// or the caption: "Saved game.nes", "Saved as copy.nes". A Save As that failed still makes Save
// write to the new name, which the caption, keeping the opened file's name, does not show, so that
// is said after the error box; a failed Save has only its box to say.
[[nodiscard]] std::optional<QString> SaveAnnouncement(SaveCommand command, bool written, const QString& fileName);

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QString>
#include <QStringList>

// A menu caption's access key: the character after its first '&' that does not double one, in
// capitals; empty when it has none.
[[nodiscard]] QString AccessKey(const QString& caption);

// A caption as shown, without the '&' that marks its access key, and with a doubled '&' as one.
[[nodiscard]] QString CaptionWithoutAccessMark(const QString& caption);

// The key binding a screen reader reads for a menu item, in the three fields desktop menus give it:
// the key that picks the item in its open menu, the keys that reach it from the menu bar (joined by
// ':', the bar's own with Alt), and the shortcut drawn beside it: "S;Alt+F:S;Ctrl+S". Screen readers
// take a lone field for the path, which they do not read, or only when it holds Ctrl, so the
// shortcut is heard for certain only as the third. `menuBarPath` holds the captions of the menus
// the item is in, from the bar down, and is empty for a menu of its own, which the bar does not
// reach. `shortcut` is the shortcut the menu draws; a caption with a tab has its own drawn after
// the tab instead. Empty when no key is known.
[[nodiscard]] QString MenuKeyBinding(const QString& caption, const QStringList& menuBarPath, const QString& shortcut);

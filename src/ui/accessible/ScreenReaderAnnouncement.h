// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

class QString;
class QWidget;

// Has a screen reader speak a short text now, in the name of source, without moving the focus:
// the result of a command that shows nothing new on screen, or a change of a value that a screen
// reader would not otherwise read. The one place that knows how this is done on each Qt version.
void AnnounceToScreenReader(QWidget& source, const QString& text);

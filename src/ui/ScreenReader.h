// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "ScreenReaderText.h"

class QString;
class QWidget;

// What the windows have a screen reader say, without moving its focus: the selected byte after a
// move or a change, a waiting digit, the result of a search that shows nothing new. The accessible
// side, which knows how it is said on each Qt version, installs the one voice at start-up; until
// then, and in programs without it, nothing is said.
class ScreenReader {
public:
    virtual ~ScreenReader() = default;

    // Now. A text that names only where the user is on source is left out where the screen reader
    // has just read that from the picture itself.
    virtual void Say(QWidget& source, const ScreenReaderText& text) = 0;
    // The same, but while source's window is not the active one (a dialog has just closed over it)
    // not before it is again; a later text for the same window replaces one still waiting.
    virtual void SayOnceActive(QWidget& source, const ScreenReaderText& text) = 0;

    // Texts that are all where the user is, or nothing of it.
    void Say(QWidget& source, const QString& text);
    void SayOnceActive(QWidget& source, const QString& text);

    [[nodiscard]] static ScreenReader& Voice();
    static void Install(ScreenReader& voice);
};

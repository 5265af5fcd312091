// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <exception>
#include <optional>

inline constexpr auto ProgramName = "Tintwright";

// Paths here are native bytes, exactly as the command line and the system give them.

// The palette lives beside the executable under the same name: x/tintwright -> x/tintwright.pal.
[[nodiscard]] QByteArray PaletteFilePath(const QByteArray& executablePath);

// The file to open at start-up: only an unambiguous single argument names one. Empty arguments
// carry nothing and are not counted.
[[nodiscard]] std::optional<QByteArray> ArgumentToOpen(const QList<QByteArray>& arguments);

// The title shown until a file is opened: the executable's name up to its first dot, with every
// letter after the first in lower case.
[[nodiscard]] QString InitialApplicationTitle(const QByteArray& executablePath);

// The window caption, and the application title, after a file was opened.
[[nodiscard]] QString MainCaption(const QString& fileName);

// What to hand Qt as a window title so that it shows title exactly. Qt takes "[*]" in a title for
// the place of its modified marker and leaves it out, but shows a doubled "[*][*]" as one "[*]";
// file names may contain it.
[[nodiscard]] QString LiteralWindowTitle(const QString& title);

// The text of the error box: a message gets a closing full stop unless it already ends in
// punctuation that sorts at or before one.
[[nodiscard]] QString ErrorBoxText(const QString& message);

// The error box's text for whatever a handler raised: the message of a standard exception, decoded
// from the local 8-bit encoding, or a plain sentence for anything else; then the full stop rule.
[[nodiscard]] QString HandlerErrorText(const std::exception_ptr& error);

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QString>

// A text for a screen reader that may name where the user is on the picture it comes from, as the
// picture's accessible description names it too. A screen reader that has just read that from the
// picture itself is told only the rest, so nothing is said twice.
struct ScreenReaderText {
    QString Whole;
    // The part of Whole that names where the user is; empty when it names nothing of the kind.
    QString Where;
    // Whole without Where; empty when Where is all of it.
    QString Rest;
};

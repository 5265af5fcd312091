// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "AboutBoxPosition.h"

namespace {

[[nodiscard]] int Centred(int screenStart, int screenLength, int boxLength)
{
    return screenStart + (screenLength - boxLength) / 2;
}

} // namespace

QPoint AboutBoxPosition(QPoint requested, QSize boxSize, QRect screen)
{
    const int x = requested.x() >= 0 ? requested.x() : Centred(screen.left(), screen.width(), boxSize.width());
    const int y = requested.y() >= 0 ? requested.y() : Centred(screen.top(), screen.height(), boxSize.height());
    return {x, y};
}

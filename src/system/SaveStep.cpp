// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "SaveStep.h"

#include <QLocale>

QString SystemReason(int error)
{
    return qt_error_string(error);
}

QString SaveStep::Reason() const
{
    switch (Result) {
    case Outcome::Done:
    case Outcome::InPlaceInstead:
        break;
    case Outcome::Failed:
        return SystemReason(Error);
    case Outcome::ChangedOnDisk:
        return QStringLiteral("It changed on disk while it was being saved.");
    case Outcome::OutOfMemory:
        return QStringLiteral("There is not enough memory to keep a copy of the %1 bytes the save would change.")
            .arg(QLocale(QLocale::English).toString(Bytes));
    }
    return {};
}

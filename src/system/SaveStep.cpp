// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "SaveStep.h"

#include <QLocale>

QString SystemReason(int error)
{
    return qt_error_string(error);
}

namespace {

QString StepReason(const SaveStep& step)
{
    switch (step.Result) {
    case SaveStep::Outcome::Done:
    case SaveStep::Outcome::InPlaceInstead:
        break;
    case SaveStep::Outcome::Failed:
        return SystemReason(step.Error);
    case SaveStep::Outcome::ChangedOnDisk:
        return QStringLiteral("It changed on disk while it was being saved.");
    case SaveStep::Outcome::OutOfMemory:
        return QStringLiteral("There is not enough memory to keep a copy of the %1 bytes the save would change.")
            .arg(QLocale(QLocale::English).toString(step.Bytes));
    case SaveStep::Outcome::ReplacedMeanwhile:
        return QStringLiteral("Another program changed, replaced or deleted it while it was being saved, so it does "
                              "not hold the edit.");
    case SaveStep::Outcome::SavedElsewhere:
        return QStringLiteral("Another copy of the program is saving it right now.");
    }
    return {};
}

} // namespace

QString SaveStep::Reason() const
{
    if (ReplacementError == 0)
        return StepReason(*this);
    return QStringLiteral("Writing a replacement failed: %1. Writing it in place failed too: %2")
        .arg(SystemReason(ReplacementError), StepReason(*this));
}

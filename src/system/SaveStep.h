// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QString>
#include <QtGlobal>

// The words the system has for an error number.
[[nodiscard]] QString SystemReason(int error);

// How a save, or one step of it, ended. Each outcome is its own value, so that no error number is
// borrowed to mean something of the program's own.
struct SaveStep {
    enum class Outcome {
        Done,
        // The file cannot be replaced without losing something, or a replacement cannot be made
        // here; it is to be written in place.
        InPlaceInstead,
        // The system refused; Error says why.
        Failed,
        // The file changed on disk while it was being written in place.
        ChangedOnDisk,
        // The copy of what the in-place save would change (Bytes of it) did not fit in memory.
        OutOfMemory,
        // Another program changed, replaced or removed the file while it was being saved, so the
        // file at the path does not hold the document.
        ReplacedMeanwhile,
        // Another copy of the program is saving the file.
        SavedElsewhere,
    };
    Outcome Result = Outcome::Done;
    int Error = 0;
    qint64 Bytes = 0;
    // Where this is an in-place save tried after a replacement failed, the error that stopped the
    // replacement; 0 otherwise.
    int ReplacementError = 0;

    [[nodiscard]] static SaveStep Failure(int error) { return {Outcome::Failed, error, 0}; }
    [[nodiscard]] bool IsDone() const { return Result == Outcome::Done; }
    // Why the save did not go through, in words.
    [[nodiscard]] QString Reason() const;
};

#pragma once

#include "Desktop.h"

#include <QStringList>

// Answers the file dialogs from a script and records every box instead of showing it.
class RecordingDesktop final : public Desktop {
public:
    RecordingDesktop() : Desktop(QStringLiteral("tintwright")) {}

    std::optional<QString> ChooseRomToOpen(QWidget*, const QString& lastChoice) override
    {
        OpenPrompts << lastChoice;
        return NextAnswer();
    }
    std::optional<QString> ChooseRomToSave(QWidget*, const QString& lastChoice) override
    {
        SavePrompts << lastChoice;
        return NextAnswer();
    }
    void ShowError(QWidget*, const QString& text) override { Errors << text; }

    // An empty answer stands for Cancel.
    QStringList Answers;
    QStringList OpenPrompts;
    QStringList SavePrompts;
    QStringList Errors;

private:
    std::optional<QString> NextAnswer()
    {
        if (Answers.isEmpty() || Answers.constFirst().isEmpty()) {
            if (!Answers.isEmpty())
                Answers.removeFirst();
            return std::nullopt;
        }
        return Answers.takeFirst();
    }
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "Desktop.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Answers the file dialogs and the URL opener from a script and records every box instead of
// showing it.
class RecordingDesktop final : public Desktop {
public:
    RecordingDesktop() : Desktop(QStringLiteral("tintwright")) {}

    struct AboutBoxShown {
        QWidget* Parent = nullptr;
        QString Text;
        QPoint TopLeft;
    };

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
    void ShowMessage(const QString& text) override { Messages << text; }
    void ShowAbout(QWidget* parent, const QString& text, QPoint topLeft) override
    {
        AboutBoxes << AboutBoxShown{parent, text, topLeft};
    }
    void OpenUrl(const QUrl& url, std::function<void(bool opened)> done) override
    {
        OpenedUrls << url;
        if (OpenUrlResult)
            done(*OpenUrlResult);
        else
            PendingOpens << std::move(done);
    }

    // Gives the oldest hand-over still out its outcome.
    void AnswerOpenUrl(bool opened)
    {
        const auto done = PendingOpens.takeFirst();
        done(opened);
    }

    // An empty answer stands for Cancel.
    QStringList Answers;
    QStringList OpenPrompts;
    QStringList SavePrompts;
    QStringList Errors;
    QStringList Messages;
    QList<AboutBoxShown> AboutBoxes;
    QList<QUrl> OpenedUrls;
    // The outcome every hand-over gets at once; with none, they wait for AnswerOpenUrl.
    std::optional<bool> OpenUrlResult = true;
    QList<std::function<void(bool opened)>> PendingOpens;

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

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "Desktop.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <stdexcept>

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
    void ShowError(QWidget*, const QString& text) override
    {
        if (!ErrorsToRaise.isEmpty())
            throw std::runtime_error(ErrorsToRaise.takeFirst().toStdString());
        Errors << text;
    }
    void ShowMessage(const QString& text) override { Messages << text; }
    void ShowAbout(QWidget* parent, const QString& text, QPoint topLeft) override
    {
        AboutBoxes << AboutBoxShown{parent, text, topLeft};
    }
    bool OpenUrl(const QUrl& url) override
    {
        OpenedUrls << url;
        return OpenUrlResult;
    }

    // An empty answer stands for Cancel.
    QStringList Answers;
    QStringList OpenPrompts;
    QStringList SavePrompts;
    QStringList Errors;
    // The next error boxes raise these instead of showing, as a handler that fails on its way.
    QStringList ErrorsToRaise;
    QStringList Messages;
    QList<AboutBoxShown> AboutBoxes;
    QList<QUrl> OpenedUrls;
    bool OpenUrlResult = true;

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

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "Desktop.h"

#include <QFile>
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

    std::optional<QByteArray> ChooseRomToOpen(QWidget*, const QByteArray& folder, const QByteArray& lastChoice) override
    {
        OpenFolders << QFile::decodeName(folder);
        OpenPrompts << QFile::decodeName(lastChoice);
        return NextAnswer();
    }
    std::optional<QByteArray> ChooseRomToSave(QWidget*, const QByteArray& folder, const QByteArray& lastChoice,
                                              const QByteArray&) override
    {
        SaveFolders << QFile::decodeName(folder);
        SavePrompts << QFile::decodeName(lastChoice);
        return NextAnswer();
    }
    void ShowError(QWidget*, const QString& text) override
    {
        if (!ErrorsToRaise.isEmpty())
            throw std::runtime_error(ErrorsToRaise.takeFirst().toStdString());
        Errors << text;
    }
    bool AskYesNo(QWidget*, const QString& text) override
    {
        Questions << text;
        return !QuestionAnswers.isEmpty() && QuestionAnswers.takeFirst();
    }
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

    // A path the user picks: given as text, or as native bytes for a name that is not UTF-8.
    struct PathAnswer {
        PathAnswer(const QString& path) : Bytes(QFile::encodeName(path)) {}
        PathAnswer(const QByteArray& bytes) : Bytes(bytes) {}
        QByteArray Bytes;
    };

    // An empty answer stands for Cancel.
    QList<PathAnswer> Answers;
    QStringList OpenPrompts;
    QStringList SavePrompts;
    // The folders the dialogs opened in; empty for the working folder.
    QStringList OpenFolders;
    QStringList SaveFolders;
    QStringList Errors;
    // The next error boxes raise these instead of showing, as a handler that fails on its way.
    QStringList ErrorsToRaise;
    QStringList Messages;
    QStringList Questions;
    // The answers to the next questions, true for Yes; a question nobody scripted is answered No.
    QList<bool> QuestionAnswers;
    QList<AboutBoxShown> AboutBoxes;
    QList<QUrl> OpenedUrls;
    // The outcome every hand-over gets at once; with none, they wait for AnswerOpenUrl.
    std::optional<bool> OpenUrlResult = true;
    QList<std::function<void(bool opened)>> PendingOpens;

private:
    std::optional<QByteArray> NextAnswer()
    {
        if (Answers.isEmpty() || Answers.constFirst().Bytes.isEmpty()) {
            if (!Answers.isEmpty())
                Answers.removeFirst();
            return std::nullopt;
        }
        return Answers.takeFirst().Bytes;
    }
};

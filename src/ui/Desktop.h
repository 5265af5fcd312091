// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QUrl;
class QWidget;

// The platform's prompts and boxes, behind one seam so tests can answer them. It also keeps the
// application's title, which captions every box the program shows.
class Desktop {
public:
    explicit Desktop(QString applicationTitle) : m_applicationTitle(std::move(applicationTitle)) {}
    virtual ~Desktop() = default;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    [[nodiscard]] const QString& ApplicationTitle() const { return m_applicationTitle; }
    void SetApplicationTitle(const QString& title) { m_applicationTitle = title; }

    // Each returns the chosen path as its native bytes, or nothing when the user cancels. The dialog
    // opens in folder (the working folder when it is empty) with the name field holding the name
    // part of lastChoice. The save dialog asks before the path it returns would replace anything
    // that exists there other than the document's own file (documentPath); declining returns to
    // the dialog.
    virtual std::optional<QByteArray> ChooseRomToOpen(QWidget* parent, const QByteArray& folder,
                                                      const QByteArray& lastChoice) = 0;
    virtual std::optional<QByteArray> ChooseRomToSave(QWidget* parent, const QByteArray& folder,
                                                      const QByteArray& lastChoice,
                                                      const QByteArray& documentPath) = 0;

    // The error box: the text under the application's title, an error icon and one OK button.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;

    // A question under the application's title, with a question icon and Yes and No buttons; true
    // for Yes. No is the default button and the one Esc presses, so a hasty key answers No.
    virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;

    // The plain message box: the text under the application's title, no icon, and one OK button
    // that Enter and Esc both press; centred on the screen.
    virtual void ShowMessage(const QString& text) = 0;

    // The information box of the About command, with its one Yes button, which Esc does not press.
    // Its top-left corner goes to topLeft on the screen; a negative coordinate centres it on the
    // screen along that axis.
    virtual void ShowAbout(QWidget* parent, const QString& text, QPoint topLeft) = 0;

    // Hands url to the desktop's opener (the web browser for a web page) without waiting for it, and
    // calls done from the event loop once the outcome is known: false when the opener failed.
    virtual void OpenUrl(const QUrl& url, std::function<void(bool opened)> done) = 0;

private:
    QString m_applicationTitle;
};

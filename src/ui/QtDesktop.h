// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "Desktop.h"

class QtDesktop final : public Desktop {
public:
    using Desktop::Desktop;

    std::optional<QByteArray> ChooseRomToOpen(QWidget* parent, const QByteArray& folder,
                                              const QByteArray& lastChoice) override;
    std::optional<QByteArray> ChooseRomToSave(QWidget* parent, const QByteArray& folder,
                                              const QByteArray& lastChoice, const QByteArray& documentPath) override;
    void ShowError(QWidget* parent, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& text) override;
    void ShowMessage(const QString& text) override;
    void ShowAbout(QWidget* parent, const QString& text, QPoint topLeft) override;
    void OpenUrl(const QUrl& url, std::function<void(bool opened)> done) override;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QDialog>

class FileWork;
class QLabel;
class QProgressBar;

// The small window a long save or open shows: what is being done to which file, how far it has
// come, and Cancel. Rejecting it (Cancel, Esc, its close button) is the user's cancel; the work
// itself is left to whoever runs it.
class FileWorkWindow final : public QDialog {
    Q_OBJECT
public:
    FileWorkWindow(QWidget* parent, const QString& text, const FileWork& work);

    [[nodiscard]] QLabel* Text() const { return m_text; }
    [[nodiscard]] QProgressBar* Bar() const { return m_bar; }

private:
    void ShowProgress();

    const FileWork& m_work;
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
};

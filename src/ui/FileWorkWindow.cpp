// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileWorkWindow.h"

#include "FileWork.h"
#include "StartupRules.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int BarSteps = 1000;
constexpr int RefreshMilliseconds = 100;

} // namespace

FileWorkWindow::FileWorkWindow(QWidget* parent, const QString& text, const FileWork& work)
    : QDialog(parent), m_work(work)
{
    setWindowTitle(LiteralWindowTitle(parent ? parent->window()->windowTitle() : QString::fromLatin1(ProgramName)));
    setWindowModality(Qt::ApplicationModal);
    m_text = new QLabel(text, this);
    // File names may hold anything, "<b>" too.
    m_text->setTextFormat(Qt::PlainText);
    m_bar = new QProgressBar(this);
    m_bar->setAccessibleName(text);
    m_bar->setMinimumWidth(300);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ShowProgress();
    auto* refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, this, &FileWorkWindow::ShowProgress);
    refresh->start(RefreshMilliseconds);
}

void FileWorkWindow::ShowProgress()
{
    const FileWork::Progress progress = m_work.Now();
    // Until a stage says how many bytes it moves, or while a call it waits for moves none, the
    // bar only shows that something is going on.
    if (progress.Total <= 0) {
        m_bar->setRange(0, 0);
        return;
    }
    m_bar->setRange(0, BarSteps);
    m_bar->setValue(int(progress.Done * BarSteps / progress.Total));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "Unit1.h"

#include "AboutText.h"
#include "Desktop.h"

#include <QUrl>

bool TForm1::OpenWithShell(const QString& target)
{
    if (m_desktop.OpenUrl(QUrl(target)))
        return true;
    m_desktop.ShowMessage(QLatin1Char('\'') + target + QStringLiteral("'\nの実行に失敗しました。"));
    return false;
}

void TForm1::ActHelpUpdateExecute()
{
    OpenWithShell(QStringLiteral(TINTWRIGHT_UPDATE_URL));
}

void TForm1::ActHelpAboutExecute()
{
    m_desktop.ShowAbout(this, AboutText(), pos() + QPoint(50, 50));
}

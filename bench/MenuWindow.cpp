// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

// The least a Qt Widgets program does to show a main window with a menu bar like the program's:
// the same menus, commands and shortcuts, with nothing behind them. The yardstick for start-up.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

namespace {

void AddCommand(QMenu* menu, const QString& text, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(text);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    AddCommand(file, QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    AddCommand(file, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    AddCommand(file, QStringLiteral("Save &As..."));
    file->addSeparator();
    AddCommand(file, QStringLiteral("E&xit"), QKeySequence(Qt::ALT | Qt::Key_F4));
    QMenu* find = window.menuBar()->addMenu(QStringLiteral("F&ind"));
    AddCommand(find, QStringLiteral("&Jump to..."), QKeySequence(Qt::CTRL | Qt::Key_J));
    find->addSeparator();
    AddCommand(find, QStringLiteral("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    AddCommand(find, QStringLiteral("Find &previous"), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    AddCommand(find, QStringLiteral("Find &next"), QKeySequence(Qt::Key_F3));
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    AddCommand(help, QStringLiteral("&Index..."), QKeySequence(Qt::Key_F1));
    help->addSeparator();
    AddCommand(help, QStringLiteral("&Update..."));
    help->addSeparator();
    AddCommand(help, QStringLiteral("&About..."));
    // The four address keys are commands of the window too, outside any menu.
    for (const QKeySequence key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown}) {
        auto* action = new QAction(&window);
        action->setShortcut(key);
        window.addAction(action);
    }
    window.resize(277, 390);
    window.show();
    return QApplication::exec();
}

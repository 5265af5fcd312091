// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FormFixture.h"
#include "ImageWidget.h"
#include "JumpDlg.h"
#include "RandomUser.h"
#include "ReferenceGrid.h"
#include "StatusTexts.h"
#include "Unit2.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QRandomGenerator>

// Drives a real main window with a long seeded run of random mouse, key, scroll, file and dialog
// events, and checks after every one that the editor state keeps its invariants and that the
// picture on the grid is exactly what the state says it should be.
class tst_RandomUse : public QObject {
    Q_OBJECT
private slots:
    void randomUseKeepsTheInvariants();
};

namespace {

// Qt Test warns for every key no widget takes, and the offscreen platform for every menu it cannot
// grab the keyboard for; a random run causes many of both on purpose.
QtMessageHandler previousHandler = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && (message.contains(QLatin1String("not accepted by receiving widget"))
            || message.startsWith(QLatin1String("This plugin does not support"))))
        return;
    previousHandler(type, context, message);
}

int EnvironmentOr(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

PaletteTable PaletteOf(const QByteArray& file)
{
    PaletteTable table;
    for (int i = 0; i < 64; ++i)
        table.Entries[size_t(i)] = {uint8_t(file[3 * i]), uint8_t(file[3 * i + 1]), uint8_t(file[3 * i + 2])};
    return table;
}

} // namespace

void tst_RandomUse::randomUseKeepsTheInvariants()
{
    const int events = EnvironmentOr("TINTWRIGHT_RANDOM_EVENTS", TINTWRIGHT_RANDOM_EVENTS);
    const auto seed = quint32(EnvironmentOr("TINTWRIGHT_TEST_SEED", int(QRandomGenerator::system()->generate() >> 1)));
    qInfo("seed %u, %d events (TINTWRIGHT_TEST_SEED and TINTWRIGHT_RANDOM_EVENTS repeat or resize a run)", seed,
          events);

    FormFixture fixture;
    const QByteArray paletteFile = DistinctPaletteFile();
    fixture.Write(QStringLiteral("tintwright.pal"), paletteFile);
    // Exit closes the window; the run shows it again instead of ending the event loops.
    QApplication::setQuitOnLastWindowClosed(false);
    previousHandler = qInstallMessageHandler(QuietHandler);
    TForm1& form = fixture.Start();

    RandomUser user(form, fixture, PaletteOf(paletteFile), seed);
    QElapsedTimer clock;
    clock.start();
    for (int event = 1; event <= events; ++event) {
        user.Act();
        if (const QString problem = user.Problem(); !problem.isEmpty()) {
            qInstallMessageHandler(previousHandler);
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2: %3\nlast events:\n%4")
                                 .arg(seed).arg(event).arg(problem, user.RecentEvents())));
        }
    }
    qInstallMessageHandler(previousHandler);
    qInfo("%d events in %.1f s: %s", events, double(clock.elapsed()) / 1000, qPrintable(user.Tally()));
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_RandomUse test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_RandomUse.moc"

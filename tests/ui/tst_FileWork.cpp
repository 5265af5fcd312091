// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileWorkRunner.h"
#include "FileWorkWindow.h"
#include "FormFixture.h"
#include "HeldCalls.h"
#include "ImageWidget.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <sys/stat.h>

// Saves and opens run off the window's thread: a long one shows a modal window with the file's
// name, its progress and Cancel, and Cancel gives control back at once while the call it waits
// for is still held; the held job then ends by itself, and the file and the document stay as
// they were.
class tst_FileWork : public QObject {
    Q_OBJECT
private slots:
    void init() { m_fixture = std::make_unique<FormFixture>(); }
    void cleanup();
    void quickJobGivesItsResult();
    void whatAJobRaisesIsRaisedOnTheWindowsThread();
    void heldJobShowsWindowAndCancelReturnsAtOnce();
    void laterJobOnTheSamePathWaitsForTheCancelledOne();
    void jobOnAnotherPathRunsBesideAHeldOne();
    void cancelledSaveLeavesFileAndDocument_data();
    void cancelledSaveLeavesFileAndDocument();
    void cancelledOpenKeepsTheOpenDocument();

private:
    std::unique_ptr<FormFixture> m_fixture;
};

namespace {

// A job's own hold, released by the test.
struct Gate {
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Open = false;
    std::atomic<bool> Ended = false;

    void Wait()
    {
        std::unique_lock lock(Mutex);
        Changed.wait(lock, [this] { return Open; });
    }
    void Release()
    {
        const std::lock_guard lock(Mutex);
        Open = true;
        Changed.notify_all();
    }
};

// Calls act once, with the window, as soon as a file work window is the modal one.
void WhenWorkWindowShows(std::function<void(FileWorkWindow&)> act)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        auto* window = qobject_cast<FileWorkWindow*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(*window);
    });
    poll->start(10);
}

void PressCancel(FileWorkWindow& window)
{
    QPushButton* cancel = window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
}

// Runs a job on path that waits at its gate, and cancels it from its window; the job is left
// waiting.
std::shared_ptr<Gate> HeldJob(QWidget* parent, const QByteArray& path, bool* cancelled)
{
    auto gate = std::make_shared<Gate>();
    WhenWorkWindowShows([](FileWorkWindow& window) { PressCancel(window); });
    const auto result = RunFileWork(parent, path, QStringLiteral("Saving game.nes..."), [gate](FileWork&) {
        gate->Wait();
        gate->Ended = true;
        return 1;
    });
    *cancelled = !result.has_value();
    return gate;
}

struct stat Stat(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

} // namespace

void tst_FileWork::cleanup()
{
    HeldCall::Release();
    m_fixture.reset();
}

void tst_FileWork::quickJobGivesItsResult()
{
    QWidget parent;
    const auto result = RunFileWork(&parent, "game.nes", QStringLiteral("Saving game.nes..."),
                                    [](FileWork& work) { return work.Cancelled() ? 0 : 42; });
    QCOMPARE(result, std::optional(42));
}

// So that the error box shows it, as for anything a handler raises, rather than the program ending.
void tst_FileWork::whatAJobRaisesIsRaisedOnTheWindowsThread()
{
    QWidget parent;
    const auto mainThread = std::this_thread::get_id();
    std::thread::id jobThread;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)RunFileWork(&parent, "game.nes", QString(), [&](FileWork&) {
        jobThread = std::this_thread::get_id();
        throw std::runtime_error("no room");
        return 0;
    }));
    QVERIFY(jobThread != mainThread);
}

// The window names the file and shows how far the job has come; the main window may not be
// closed meanwhile; Cancel returns while the job is still held, which ends once let go.
void tst_FileWork::heldJobShowsWindowAndCancelReturnsAtOnce()
{
    QWidget parent;
    parent.setWindowTitle(QStringLiteral("Tintwright game.nes"));
    parent.show();
    auto gate = std::make_shared<Gate>();
    QString title;
    QString text;
    int bar = -1;
    bool closed = true;
    WhenWorkWindowShows([&](FileWorkWindow& window) {
        title = window.windowTitle();
        text = window.Text()->text();
        bar = window.Bar()->value() * 100 / window.Bar()->maximum();
        closed = parent.close();
        PressCancel(window);
    });
    const auto result = RunFileWork(&parent, "game.nes", QStringLiteral("Saving game.nes..."), [gate](FileWork& work) {
        work.Begin(1000);
        work.Advance(400);
        gate->Wait();
        gate->Ended = true;
        return work.Cancelled();
    });
    QCOMPARE(result, std::nullopt);
    QVERIFY(!gate->Ended);
    QCOMPARE(title, QStringLiteral("Tintwright game.nes"));
    QCOMPARE(text, QStringLiteral("Saving game.nes..."));
    QCOMPARE(bar, 40);
    QVERIFY(!closed);
    QVERIFY(parent.isVisible());
    gate->Release();
    QTRY_VERIFY(gate->Ended);
    QVERIFY(parent.close());
}

// A cancelled job still held must not write after a later save of the same file: the later one
// waits, with its own window, until the held one has ended.
void tst_FileWork::laterJobOnTheSamePathWaitsForTheCancelledOne()
{
    QWidget parent;
    parent.show();
    bool cancelled = false;
    const std::shared_ptr<Gate> held = HeldJob(&parent, "game.nes", &cancelled);
    QVERIFY(cancelled);

    std::atomic<bool> laterStarted = false;
    bool startedBeforeRelease = true;
    WhenWorkWindowShows([&](FileWorkWindow&) {
        startedBeforeRelease = laterStarted;
        held->Release();
    });
    // The same file, reached by a relative path from the working folder.
    const QByteArray sameFile = QFile::encodeName(QDir::currentPath()) + "/game.nes";
    const auto later = RunFileWork(&parent, sameFile, QStringLiteral("Saving game.nes..."), [&](FileWork&) {
        laterStarted = true;
        return held->Ended.load();
    });
    QVERIFY(!startedBeforeRelease);
    QCOMPARE(later, std::optional(true));
}

void tst_FileWork::jobOnAnotherPathRunsBesideAHeldOne()
{
    QWidget parent;
    parent.show();
    bool cancelled = false;
    const std::shared_ptr<Gate> held = HeldJob(&parent, "game.nes", &cancelled);
    QVERIFY(cancelled);
    const auto other = RunFileWork(&parent, "other.nes", QStringLiteral("Saving other.nes..."),
                                   [](FileWork&) { return 7; });
    QCOMPARE(other, std::optional(7));
    QVERIFY(!held->Ended);
    held->Release();
    QTRY_VERIFY(held->Ended);
}

// Save and Save As cancelled while the save's sync is held: no box, the file and the document
// as they were, and a Save As leaves the document's file where it was; once the sync returns the
// save undoes what it did. A second name makes the save go in place.
void tst_FileWork::cancelledSaveLeavesFileAndDocument_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("Save, replacing the file") << false << false;
    QTest::newRow("Save, in place") << false << true;
    QTest::newRow("Save As over another file") << true << false;
}

void tst_FileWork::cancelledSaveLeavesFileAndDocument()
{
    QFETCH(bool, saveAs);
    QFETCH(bool, inPlace);
    const QByteArray original = Counting(64 * 1024);
    const QString path = m_fixture->Write(QStringLiteral("game.nes"), original);
    const QString other = m_fixture->Write(QStringLiteral("other.nes"), Counting(4096, 5));
    const QString target = saveAs ? other : path;
    const QByteArray before = Contents(target);
    if (inPlace)
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(m_fixture->Path(QStringLiteral("kept.nes"))).constData()),
                 0);
    TForm1& form = m_fixture->Start({path});
    QTest::mouseClick(form.ImageRom, Qt::LeftButton, {}, QPoint(35, 20));
    QTest::mouseClick(form.ImagePal, Qt::LeftButton, {}, QPoint(250, 63));
    const QByteArray document = *form.State().RomData;
    QVERIFY(document != original);
    const ino_t inode = Stat(target).st_ino;

    bool heldWhenCancelled = false;
    WhenWorkWindowShows([&](FileWorkWindow& window) {
        heldWhenCancelled = HeldCall::IsHeld();
        PressCancel(window);
    });
    HeldCall::Arm("fsync", 1);
    if (saveAs) {
        m_fixture->Desktop.Answers = {other};
        form.ActFileSaveAs->trigger();
    } else {
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    }
    QVERIFY(heldWhenCancelled);
    QCOMPARE(m_fixture->Desktop.Errors, QStringList());
    QCOMPARE(*form.State().RomData, document);
    QCOMPARE(form.State().FilePath, QFile::encodeName(path));
    HeldCall::Release();
    QTRY_COMPARE(QDir(m_fixture->Folder.path()).entryList(QDir::Hidden | QDir::Files).filter(".tintwright-"),
                 QStringList());
    QTRY_COMPARE(Contents(target), before);
    QCOMPARE(Stat(target).st_ino, inode);
}

void tst_FileWork::cancelledOpenKeepsTheOpenDocument()
{
    const QString opened = m_fixture->Write(QStringLiteral("game.nes"), Counting(300));
    const QString next = m_fixture->Write(QStringLiteral("next.nes"), Counting(64 * 1024, 5));
    TForm1& form = m_fixture->Start({opened});
    QString text;
    WhenWorkWindowShows([&](FileWorkWindow& window) {
        text = window.Text()->text();
        PressCancel(window);
    });
    HeldCall::Arm("pread", 1);
    m_fixture->Desktop.Answers = {next};
    form.ActFileOpen->trigger();
    QCOMPARE(text, QStringLiteral("Opening next.nes..."));
    QCOMPARE(form.State().FilePath, QFile::encodeName(opened));
    QCOMPARE(form.State().DataSize, 300);
    QCOMPARE(form.windowTitle(), QStringLiteral("Tintwright game.nes"));
    QCOMPARE(m_fixture->Desktop.Errors, QStringList());
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_FileWork test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FileWork.moc"

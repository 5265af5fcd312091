// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileFaults.h"
#include "FormFixture.h"
#include "ImageWidget.h"

#include "NativePath.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMimeData>
#include <QTest>

#include <sys/stat.h>

// File › Open, Save and Save As on what a hostile or careless neighbour leaves at a path.
class tst_FileCommands : public QObject {
    Q_OBJECT
private slots:
    void init() { m_fixture = std::make_unique<FormFixture>(); }
    void cleanup() { m_fixture.reset(); }
    void saveWritesOnlyRegularFiles_data();
    void saveWritesOnlyRegularFiles();
    void saveFollowsLinkOpened();
    void saveAsksWhenFileIsNoLongerTheOne_data();
    void saveAsksWhenFileIsNoLongerTheOne();
    void namesNotUtf8ReachTheSystemAsTheyAre_data();
    void namesNotUtf8ReachTheSystemAsTheyAre();
    void paletteFoundInFolderNotUtf8();
    void dropOpensOneLocalFile_data();
    void dropOpensOneLocalFile();
    void dropRefusedWhileDialogOpen();

private:
    std::unique_ptr<FormFixture> m_fixture;
};

namespace {

bool IsKind(const QString& path, mode_t kind)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

// What a file manager sends while a drag passes over the window and is let go there; whether the
// window took it at each step.
struct DropOutcome {
    bool EnterAccepted = false;
    bool MoveAccepted = false;
    bool DropAccepted = false;
    Qt::DropAction Action = Qt::IgnoreAction;
};

DropOutcome DragAndDrop(QWidget& window, const QMimeData& data, Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
{
    const QPoint at = window.rect().center();
    DropOutcome outcome;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    outcome.EnterAccepted = enter.isAccepted();
    QDragMoveEvent move(at + QPoint(1, 1), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    outcome.MoveAccepted = move.isAccepted();
    QDropEvent drop(QPointF(at + QPoint(1, 1)), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    outcome.DropAccepted = drop.isAccepted();
    outcome.Action = drop.dropAction();
    // The open follows once the drop is over.
    QCoreApplication::processEvents();
    return outcome;
}

} // namespace

// Save As onto a FIFO, socket or device node, or Ctrl+S after the opened file was swapped for one
// or for a link: the box gives the reason and nothing on disk changes.
void tst_FileCommands::saveWritesOnlyRegularFiles_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString notRegular = QStringLiteral("It is not a regular file.");
    const QString becameLink = QStringLiteral("It has become a symbolic link since it was opened or saved.");
    QTest::newRow("Save As onto a FIFO") << true << "fifo" << notRegular;
    QTest::newRow("Save As onto a socket") << true << "socket" << notRegular;
    QTest::newRow("Save As onto a device node") << true << "device" << notRegular;
    QTest::newRow("Save after the file became a FIFO") << false << "fifo" << notRegular;
    QTest::newRow("Save after the file became a device node") << false << "device" << notRegular;
    QTest::newRow("Save after the file became a link") << false << "link" << becameLink;
}

void tst_FileCommands::saveWritesOnlyRegularFiles()
{
    QFETCH(bool, saveAs);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString opened = m_fixture->Write(QStringLiteral("game.nes"), Counting(300));
    const QString victim = m_fixture->Write(QStringLiteral("victim.txt"), "keep me");
    TForm1& form = m_fixture->Start({opened});
    QTest::mouseClick(form.ImagePal, Qt::LeftButton, {}, QPoint(250, 63));

    FileFaults faults(m_fixture->Folder.path());
    QString target = kind == QLatin1String("fifo")     ? faults.Fifo()
                   : kind == QLatin1String("socket")   ? faults.Socket()
                   : kind == QLatin1String("device")   ? faults.DeviceNode()
                                                       : victim;
    if (target.isEmpty())
        QSKIP(qPrintable(faults.SkipReason()));
    const mode_t targetKind = kind == QLatin1String("link") ? S_IFREG
                            : kind == QLatin1String("fifo") ? S_IFIFO
                            : kind == QLatin1String("socket") ? S_IFSOCK
                                                              : S_IFCHR;
    if (!saveAs) {
        QVERIFY(QFile::remove(opened));
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(victim, opened));
        else
            QVERIFY(QFile::rename(target, opened));
        target = opened;
    }

    if (saveAs) {
        m_fixture->Desktop.Answers = {target};
        form.ActFileSaveAs->trigger();
    } else {
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    }
    const QString failure = QStringLiteral("Could not save %1.\n\n%2").arg(target, reason);
    QCOMPARE(m_fixture->Desktop.Errors, QStringList{failure});
    QVERIFY(IsKind(target, kind == QLatin1String("link") ? S_IFLNK : targetKind));
    QCOMPARE(Contents(victim), QByteArray("keep me"));
    // A Save As names the document's file even when it failed, so Ctrl+S tries that name again and
    // leaves the file the user kept apart alone.
    QCOMPARE(form.State().FilePath, QFile::encodeName(saveAs ? target : opened));
    QCOMPARE(form.windowTitle(), QStringLiteral("Tintwright game.nes"));
    if (saveAs) {
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_fixture->Desktop.Errors, QStringList({failure, failure}));
        QCOMPARE(Contents(opened), Counting(300));
    }
}

// A link the user opened keeps working: Ctrl+S writes the file it names and leaves the link.
void tst_FileCommands::saveFollowsLinkOpened()
{
    const QString real = m_fixture->Write(QStringLiteral("real.nes"), Counting(300));
    const QString link = m_fixture->Path(QStringLiteral("link.nes"));
    QVERIFY(QFile::link(real, link));
    TForm1& form = m_fixture->Start({link});
    QTest::mouseClick(form.ImagePal, Qt::LeftButton, {}, QPoint(250, 63));
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(m_fixture->Desktop.Errors.isEmpty());
    QCOMPARE(Contents(real).at(0), char(0x3F));
    QVERIFY(IsKind(link, S_IFLNK));
}

// Another program changed the file, deleted it, or its folder is another one: Save asks first,
// naming the file (or folder) and what happened. No writes nothing and leaves the document as it
// is; Yes saves, and the next Save asks nothing, as the file is now the one it wrote.
void tst_FileCommands::saveAsksWhenFileIsNoLongerTheOne_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("question");
    QTest::newRow("bytes appended") << "append" << "@/roms/game.nes has been changed by another program since it was "
                                                   "opened or saved. Save over it?";
    QTest::newRow("replaced by another file") << "replace" << "@/roms/game.nes has been changed by another program "
                                                              "since it was opened or saved. Save over it?";
    QTest::newRow("deleted") << "delete" << "@/roms/game.nes no longer exists. Save it again?";
    QTest::newRow("folder made again") << "folder" << "The folder @/roms is not the one the file was opened from. "
                                                      "Save there?";
}

void tst_FileCommands::saveAsksWhenFileIsNoLongerTheOne()
{
    QFETCH(QString, change);
    QFETCH(QString, question);
    question.replace(QLatin1Char('@'), m_fixture->Folder.path());
    QVERIFY(QDir(m_fixture->Folder.path()).mkdir(QStringLiteral("roms")));
    const QString path = m_fixture->Write(QStringLiteral("roms/game.nes"), Counting(300));
    TForm1& form = m_fixture->Start({path});
    QTest::mouseClick(form.ImagePal, Qt::LeftButton, {}, QPoint(250, 63));
    const QByteArray document = *form.State().RomData;
    QTest::qSleep(20);
    if (change == QLatin1String("append")) {
        m_fixture->Write(QStringLiteral("roms/game.nes"), Counting(400));
    } else if (change == QLatin1String("replace")) {
        m_fixture->Write(QStringLiteral("other.nes"), Counting(300, 1));
        QVERIFY(::rename(QFile::encodeName(m_fixture->Path(QStringLiteral("other.nes"))).constData(),
                         QFile::encodeName(path).constData()) == 0);
    } else if (change == QLatin1String("delete")) {
        QVERIFY(QFile::remove(path));
    } else {
        QVERIFY(QDir(m_fixture->Folder.path()).rename(QStringLiteral("roms"), QStringLiteral("old")));
        QVERIFY(QDir(m_fixture->Folder.path()).mkdir(QStringLiteral("roms")));
    }
    const QByteArray left = Contents(path);

    m_fixture->Desktop.QuestionAnswers = {false};
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_fixture->Desktop.Questions, QStringList{question});
    QCOMPARE(Contents(path), left);
    QCOMPARE(*form.State().RomData, document);
    QCOMPARE(form.State().FilePath, QFile::encodeName(path));
    QCOMPARE(form.windowTitle(), QStringLiteral("Tintwright game.nes"));

    m_fixture->Desktop.QuestionAnswers = {true};
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Contents(path), document);
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_fixture->Desktop.Questions, QStringList({question, question}));
    QVERIFY(m_fixture->Desktop.Errors.isEmpty());
}

// A name in an 8-bit encoding, from the command line or a file dialog: the file opens and saves
// under exactly its bytes, and the caption and boxes show it as Qt decodes it.
void tst_FileCommands::namesNotUtf8ReachTheSystemAsTheyAre_data()
{
    QTest::addColumn<bool>("fromDialog");
    QTest::newRow("command line") << false;
    QTest::newRow("file dialog") << true;
}

void tst_FileCommands::namesNotUtf8ReachTheSystemAsTheyAre()
{
    QFETCH(bool, fromDialog);
    const QByteArray opened = m_fixture->WriteNative("bad\xff\xfe.nes", Counting(300));
    TForm1& form = fromDialog ? m_fixture->Start() : m_fixture->Start(QList<QByteArray>{opened});
    if (fromDialog) {
        m_fixture->Desktop.Answers = {opened};
        form.ActFileOpen->trigger();
    }
    QCOMPARE(form.State().FilePath, opened);
    QCOMPARE(form.State().DataSize, 300);
    QCOMPARE(form.windowTitle(), QStringLiteral("Tintwright bad\uFFFD\uFFFD.nes"));

    QTest::mouseClick(form.ImagePal, Qt::LeftButton, {}, QPoint(250, 63));
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ScratchContents(opened).at(0), char(0x3F));

    const QByteArray copy = QFile::encodeName(m_fixture->Folder.path()) + "/\x83R\x83s\x81[.nes";
    m_fixture->Desktop.Answers = {copy};
    form.ActFileSaveAs->trigger();
    QCOMPARE(ScratchContents(copy), ScratchContents(opened));
    QCOMPARE(form.State().FilePath, copy);

    const QByteArray gone = QFile::encodeName(m_fixture->Folder.path()) + "/gone\xff/x.nes";
    m_fixture->Desktop.Answers = {gone};
    form.ActFileSaveAs->trigger();
    QCOMPARE(m_fixture->Desktop.Errors,
             QStringList{QStringLiteral("Could not save %1/gone\uFFFD/x.nes.\n\nNo such file or directory.")
                             .arg(m_fixture->Folder.path())});
    QCOMPARE(form.State().FilePath, gone);
}

void tst_FileCommands::paletteFoundInFolderNotUtf8()
{
    const QByteArray folder = QFile::encodeName(m_fixture->Folder.path()) + "/app\xff";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    const QByteArray palette = DistinctPaletteFile();
    QVERIFY(WriteScratchFile(folder + "/tintwright.pal", palette));
    TForm1& form = m_fixture->StartIn(folder, {});
    QCOMPARE(form.Palette().Entry(0x21), (Rgb{uint8_t(palette[0x63]), uint8_t(palette[0x64]), uint8_t(palette[0x65])}));
}

// One local file opens as File › Open opens it, with its rules and messages; anything else is
// refused while it is dragged over the window, and a refused drop changes nothing.
void tst_FileCommands::dropOpensOneLocalFile_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("error");
    QTest::newRow("one file") << "file" << true << "";
    QTest::newRow("one file named in Shift-JIS") << "sjis" << true << "";
    QTest::newRow("missing file: silent") << "missing" << true << "";
    QTest::newRow("folder") << "folder" << false << "";
    QTest::newRow("URL cut short by a NUL") << "nul" << false << "";
    QTest::newRow("relative URL") << "relative" << false << "";
    QTest::newRow("URL on another host") << "remote" << false << "";
    QTest::newRow("FIFO: reported") << "fifo" << true << "It is not a regular file.";
    QTest::newRow("two files") << "two" << false << "";
    QTest::newRow("one file after a comment line") << "commented" << true << "";
    QTest::newRow("only a comment line") << "comment-only" << false << "";
    QTest::newRow("web address") << "web" << false << "";
    QTest::newRow("text") << "text" << false << "";
    QTest::newRow("only a move offered") << "move-only" << false << "";
}

void tst_FileCommands::dropOpensOneLocalFile()
{
    QFETCH(QString, dragged);
    QFETCH(bool, taken);
    QFETCH(QString, error);
    const QString first = m_fixture->Write(QStringLiteral("first.nes"), Counting(600));
    const QString plain = m_fixture->Write(QStringLiteral("dropped.nes"), Counting(300, 5));
    const QByteArray sjis = m_fixture->WriteNative("\x83h\x83\x8d\x83" "b\x83v.nes", Counting(400, 7));
    FileFaults faults(m_fixture->Folder.path());
    TForm1& form = m_fixture->Start({first});
    QVERIFY(form.acceptDrops());

    QMimeData data;
    QByteArray expectedPath = QFile::encodeName(plain);
    if (dragged == QLatin1String("sjis")) {
        data.setUrls({QUrl(QStringLiteral("file://") + QString::fromLatin1(sjis.toPercentEncoding("/")))});
        expectedPath = sjis;
    } else if (dragged == QLatin1String("missing")) {
        data.setUrls({QUrl::fromLocalFile(m_fixture->Path(QStringLiteral("missing.nes")))});
    } else if (dragged == QLatin1String("folder")) {
        data.setUrls({QUrl::fromLocalFile(faults.Folder(QStringLiteral("roms")))});
    } else if (dragged == QLatin1String("nul")) {
        data.setUrls({QUrl(QUrl::fromLocalFile(plain).toString() + QStringLiteral("%00.txt"))});
    } else if (dragged == QLatin1String("relative")) {
        data.setUrls({QUrl(QStringLiteral("file:") + QDir::current().relativeFilePath(plain))});
    } else if (dragged == QLatin1String("remote")) {
        data.setUrls({QUrl(QStringLiteral("file://server") + plain)});
    } else if (dragged == QLatin1String("fifo")) {
        data.setUrls({QUrl::fromLocalFile(faults.Fifo())});
    } else if (dragged == QLatin1String("two")) {
        data.setUrls({QUrl::fromLocalFile(plain), QUrl::fromLocalFile(first)});
    } else if (dragged == QLatin1String("commented")) {
        // A file manager may say where the list came from in a comment, as text/uri-list allows.
        data.setData(QStringLiteral("text/uri-list"),
                     "# dragged from a file manager\r\n" + QUrl::fromLocalFile(plain).toEncoded() + "\r\n");
    } else if (dragged == QLatin1String("comment-only")) {
        data.setData(QStringLiteral("text/uri-list"), "# " + QFile::encodeName(plain) + "\r\n");
    } else if (dragged == QLatin1String("web")) {
        data.setUrls({QUrl(QStringLiteral("https://example.org/dropped.nes"))});
    } else if (dragged == QLatin1String("text")) {
        data.setText(plain);
    } else {
        data.setUrls({QUrl::fromLocalFile(plain)});
    }
    const Qt::DropActions offered = dragged == QLatin1String("move-only") ? Qt::MoveAction : Qt::CopyAction | Qt::MoveAction;

    const DropOutcome outcome = DragAndDrop(form, data, offered);
    QCOMPARE(outcome.EnterAccepted, taken);
    QCOMPARE(outcome.MoveAccepted, taken);
    QCOMPARE(outcome.DropAccepted, taken);
    if (taken)
        QCOMPARE(outcome.Action, Qt::CopyAction);
    const bool opens = taken
                       && (dragged == QLatin1String("file") || dragged == QLatin1String("sjis")
                           || dragged == QLatin1String("commented"));
    QCOMPARE(form.State().FilePath, opens ? expectedPath : QFile::encodeName(first));
    QCOMPARE(form.State().DataSize, opens ? ScratchContents(expectedPath).size() : 600);
    const QStringList errors =
        error.isEmpty() ? QStringList()
                        : QStringList{QStringLiteral("Could not open %1.\n\n%2")
                                          .arg(QFile::decodeName(NativePathOfUrl(data.urls().constFirst()).value()), error)};
    QCOMPARE(m_fixture->Desktop.Errors, errors);
    QCOMPARE(m_fixture->Desktop.OpenPrompts, QStringList());
}

void tst_FileCommands::dropRefusedWhileDialogOpen()
{
    const QString first = m_fixture->Write(QStringLiteral("first.nes"), Counting(600));
    const QString dropped = m_fixture->Write(QStringLiteral("dropped.nes"), Counting(300));
    TForm1& form = m_fixture->Start({first});
    QDialog dialog(&form);
    dialog.setModal(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    const DropOutcome outcome = DragAndDrop(form, data);
    QVERIFY(!outcome.EnterAccepted && !outcome.MoveAccepted && !outcome.DropAccepted);
    QCOMPARE(form.State().FilePath, QFile::encodeName(first));

    dialog.close();
    QVERIFY(DragAndDrop(form, data).DropAccepted);
    QCOMPARE(form.State().FilePath, QFile::encodeName(dropped));
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_FileCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FileCommands.moc"

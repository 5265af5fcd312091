// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FormFixture.h"
#include "ImageWidget.h"
#include "Unit2.h"

#include <QAccessible>
#include <QLabel>

// What a screen reader finds: the painted images have names and descriptions, and the status
// panels read out their current texts.
class tst_Accessibility : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void imagesAreNamed_data();
    void imagesAreNamed();
    void statusPanelsReadTheirTexts();

private:
    std::unique_ptr<FormFixture> m_fixture;
};

namespace {

// Walks the accessibility tree the way assistive technology does, from the window down.
QAccessibleInterface* FindByName(QAccessibleInterface* node, const QString& name)
{
    if (!node)
        return nullptr;
    if (node->text(QAccessible::Name) == name)
        return node;
    for (int child = 0; child < node->childCount(); ++child) {
        if (QAccessibleInterface* found = FindByName(node->child(child), name))
            return found;
    }
    return nullptr;
}

} // namespace

void tst_Accessibility::init()
{
    m_fixture = std::make_unique<FormFixture>();
}

void tst_Accessibility::cleanup()
{
    m_fixture.reset();
}

void tst_Accessibility::imagesAreNamed_data()
{
    QTest::addColumn<bool>("inSearchDialog");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("image");
    QTest::addRow("main window grid") << false << "Cell grid" << "ImageRom";
    QTest::addRow("main window palette") << false << "Palette" << "ImagePal";
    QTest::addRow("search pattern") << true << "Search pattern" << "ImageDat";
    QTest::addRow("search palette") << true << "Palette" << "ImagePal";
}

void tst_Accessibility::imagesAreNamed()
{
    QFETCH(bool, inSearchDialog);
    QFETCH(QString, name);
    QFETCH(QString, image);
    TForm1& form = m_fixture->Start();
    QWidget* window = inSearchDialog ? static_cast<QWidget*>(form.SearchDlg) : &form;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const ImageWidget* expected = inSearchDialog
        ? (image == QLatin1String("ImageDat") ? form.SearchDlg->ImageDat : form.SearchDlg->ImagePal)
        : (image == QLatin1String("ImageRom") ? form.ImageRom : form.ImagePal);

    QAccessibleInterface* found = FindByName(QAccessible::queryAccessibleInterface(window), name);
    QVERIFY2(found, qPrintable(name));
    QCOMPARE(found->object(), expected);
    QVERIFY(found->text(QAccessible::Description).size() > 20);
    QVERIFY(found->rect().contains(expected->mapToGlobal(QPoint(expected->width() / 2, expected->height() / 2))));
    window->hide();
}

void tst_Accessibility::statusPanelsReadTheirTexts()
{
    QByteArray bytes(0x300, '\x0F');
    bytes[0x21] = '\x2A';
    TForm1& form = m_fixture->Start({m_fixture->Write(QStringLiteral("game.nes"), bytes)});
    QAccessibleInterface* cursorPanel = QAccessible::queryAccessibleInterface(form.StatusPanel0);
    QAccessibleInterface* viewPanel = QAccessible::queryAccessibleInterface(form.StatusPanel1);
    QVERIFY(!cursorPanel->text(QAccessible::Description).isEmpty());
    QVERIFY(!viewPanel->text(QAccessible::Description).isEmpty());
    QCOMPARE(viewPanel->text(QAccessible::Name), QStringLiteral("000000 / 000300"));

    const QPoint cell21(16 + 8, 2 * 16 + 8);
    QTest::mousePress(form.ImageRom, Qt::LeftButton, {}, cell21);
    QTest::mouseRelease(form.ImageRom, Qt::LeftButton, {}, cell21);
    QAccessibleInterface* found =
        FindByName(QAccessible::queryAccessibleInterface(&form), QStringLiteral("000021 : palette 2A"));
    QVERIFY(found);
    QCOMPARE(found->object(), form.StatusPanel0);
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    tst_Accessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Accessibility.moc"

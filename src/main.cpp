#include "QtDesktop.h"
#include "StartupRules.h"
#include "TApplication.h"
#include "Unit1.h"

#include <exception>

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    QtDesktop desktop(InitialApplicationTitle(QApplication::applicationFilePath()));
    application.SetErrorReporter(&desktop);
    application.setWindowIcon(QIcon(QStringLiteral(":/tintwright.xpm")));

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    try {
        TForm1 form(desktop, QApplication::applicationFilePath(), arguments);
        form.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        desktop.ShowError(nullptr, ErrorBoxText(QString::fromLocal8Bit(error.what())));
        return 1;
    }
}

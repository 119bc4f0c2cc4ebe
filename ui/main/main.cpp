#include "frmMain.h"

#include <CommandLine.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    // Decided before any application object exists: the command line needs no display.
    if (wantsCommandLine(argc, argv))
        return runCommandLine(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorbel2"));
    frmMain window;
    window.show();
    return QApplication::exec();
}

// The floor for start-up: a bare Qt main window of the program's size, with a list and
// a status bar and nothing else.
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorbel2 floor"));
    QMainWindow window;
    window.setCentralWidget(new QListWidget);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.setFixedSize(BARE_WINDOW_WIDTH, BARE_WINDOW_HEIGHT);
    window.show();
    return QApplication::exec();
}

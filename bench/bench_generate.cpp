// Generate of 999 variants in the real main window, against the floor of the same
// number of event pumps and list insertions; and start-up to the first shown window.
#include <DMSlider.h>
#include <frmMain.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {
double floorSeconds(int count)
{
    // The list is not shown: this is the cost of the pump and the insertion alone.
    QListWidget list;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        QCoreApplication::processEvents();
        list.addItem(QStringLiteral("((((( nick ))))) %1").arg(i));
    }
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e9;
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer startup;
    startup.start();
    QApplication app(argc, argv);
    frmMain window;
    window.show();
    const bool exposed = QTest::qWaitForWindowExposed(&window);
    const double startupMs = double(startup.nsecsElapsed()) / 1e6;

    auto *nick = window.findChild<QLineEdit *>(QStringLiteral("txtNormal"));
    auto *number = window.findChild<QLineEdit *>(QStringLiteral("txtNumber"));
    auto *generate = window.findChild<QPushButton *>(QStringLiteral("cmdGenerate"));
    auto *list = window.findChild<QListWidget *>(QStringLiteral("lvModified"));
    nick->setText(QStringLiteral("Zorbel2Nick1"));
    number->setText(QStringLiteral("999"));

    // Repaints while the batch runs: the list must visibly fill.
    qint64 longestGapMs = 0;
    QElapsedTimer sincePaint;
    struct PaintWatch : QObject
    {
        qint64 *gap;
        QElapsedTimer *since;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                *gap = qMax(*gap, since->restart());
            }
            return false;
        }
    } watch;
    watch.gap = &longestGapMs;
    watch.since = &sincePaint;
    list->viewport()->installEventFilter(&watch);

    const int runs = 3;
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        sincePaint.start();
        generate->click();
        best = qMin(best, double(timer.nsecsElapsed()) / 1e9);
    }
    list->viewport()->removeEventFilter(&watch);
    double floor = 1e9;
    for (int i = 0; i < runs; ++i)
        floor = qMin(floor, floorSeconds(999));

    QTextStream out(stdout);
    out << "start-up to first shown window: " << qRound(startupMs) << " ms" << (exposed ? "" : " (not exposed)") << "\n";
    out << "Generate 999: " << qRound(best * 1000) << " ms, " << list->count() << " items\n";
    out << "pump-and-insert floor: " << qRound(floor * 1000) << " ms\n";
    out << "ratio: " << qRound(best / floor * 10) / 10.0 << " (goal: at most 8)\n";
    out << "longest time between list repaints: " << longestGapMs << " ms (goal: at most 50)\n";
    return 0;
}

// Where the window opens: centred on its screen, and with its top left on the screen
// when it is larger than the screen. The window is drawn at twice its size, with text
// at one and a half times, on screens of which only some can hold it.
#include <FileFixture.h>
#include <MainWindowFixture.h>
#include <UiTest.h>

#include <QScreen>

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSettings(); }

    void opensOnItsScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("holds the window") << "large";
        QTest::newRow("narrower than the window") << "small";
        QTest::newRow("lower than the window") << "short";
    }
    void opensOnItsScreen()
    {
        QFETCH(QString, screen);
        QScreen *target = nullptr;
        for (QScreen *each : QGuiApplication::screens())
            target = each->name() == screen ? each : target;
        QVERIFY2(target, "the screens were not configured");
        const QRect available = target->availableGeometry();

        MainWindowFixture f;
        f.window->setScreen(target);
        f.window->move(available.topLeft());
        f.showAndWait();
        QCOMPARE(f.window->screen(), target);
        const QRect frame = f.window->frameGeometry();
        const QString where = QStringLiteral("window %1,%2 %3x%4 on %5,%6 %7x%8")
                                  .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                  .arg(available.x()).arg(available.y()).arg(available.width()).arg(available.height());
        QVERIFY2(available.contains(frame.topLeft()), qPrintable(where + QStringLiteral(": top left off the screen")));
        if (frame.width() <= available.width())
            QVERIFY2(qAbs(frame.center().x() - available.center().x()) <= 1, qPrintable(where + QStringLiteral(": not centred across")));
        else
            QVERIFY2(frame.left() == available.left(), qPrintable(where + QStringLiteral(": not at the left edge")));
        if (frame.height() <= available.height())
            QVERIFY2(qAbs(frame.center().y() - available.center().y()) <= 1, qPrintable(where + QStringLiteral(": not centred down")));
        else
            QVERIFY2(frame.top() == available.top(), qPrintable(where + QStringLiteral(": not at the top edge")));
        // The case this is about: too large for the screen in one way or another.
        QCOMPARE(frame.width() > available.width() || frame.height() > available.height(), screen != QLatin1String("large"));
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // Three screens side by side, in device pixels.
    const QString screens = config.filePath(QStringLiteral("screens.json"));
    writeFile(screens, R"({"screens": [
        {"name": "small", "x": 0, "y": 0, "width": 1280, "height": 1024},
        {"name": "large", "x": 1280, "y": 0, "width": 3840, "height": 2160},
        {"name": "short", "x": 5120, "y": 0, "width": 3840, "height": 800}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_FONT_DPI", "144");
    QApplication app(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplacement.moc"

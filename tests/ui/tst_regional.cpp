// The slider and the window in regional formats whose digits, minus sign or decimal
// separator are not the C format's: every value the user sets reads back as set.
#include <Engine.h>
#include <Platform.h>

#include <MainWindowFixture.h>
#include <ScriptedRandom.h>
#include <UiTest.h>

#include <QMouseEvent>

namespace {
// A mouse event on the slider at x pixels of its surface (it has a 1-pixel border).
void sendMouse(DMSlider *slider, QEvent::Type type, double x, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF at(x + 1, 6);
    QMouseEvent event(type, at, slider->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(slider, &event);
}
} // namespace

class TestRegional : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSettings(); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void sliderAndGenerate_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *name : {"C", "en_US", "de_DE", "sv_SE", "fi_FI", "nb_NO", "ar_EG", "fa_IR", "bn_BD", "mr_IN"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void sliderAndGenerate()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        MainWindowFixture f;
        f.showAndWait();
        DMSlider *slider = f.sldNum();
        QCOMPARE(f.lblOptions1()->text(), QStringLiteral("5"));
        QList<double> changes;
        connect(slider, &DMSlider::Change, this, [&](double v) { changes.append(v); });

        struct Step
        {
            const char *what;
            QEvent::Type type;
            double x;
            QString label;
            int handleX;
        };
        const Step steps[] = {
            {"press at 30", QEvent::MouseButtonPress, 30, QStringLiteral("4"), 28},
            {"drag past the right end", QEvent::MouseMove, 200, QStringLiteral("10"), 70},
            {"drag past the left end", QEvent::MouseMove, -20, QStringLiteral("0"), 0},
            {"release there", QEvent::MouseButtonRelease, -20, QStringLiteral("0"), 0},
        };
        for (const Step &step : steps) {
            changes.clear();
            const bool release = step.type == QEvent::MouseButtonRelease;
            sendMouse(slider, step.type, step.x, step.type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      release ? Qt::NoButton : Qt::LeftButton);
            QVERIFY2(f.lblOptions1()->text() == step.label,
                     qPrintable(QStringLiteral("%1: the label shows \"%2\"").arg(step.what, f.lblOptions1()->text())));
            QCOMPARE(slider->valueText(), step.label);
            QCOMPARE(changes, QList<double>{step.label.toDouble()});
            QCOMPARE(int(slider->handleX()), step.handleX);
            QCOMPARE(slider->Value(), step.label.toDouble());
        }

        // At 0 every variant gets a decoration of random length: with every draw 0,
        // one "(" and its mirror.
        ScriptedRandom random({0.0});
        ProgramRandomGuard guard(random);
        f.generate(QStringLiteral("ab"), 2);
        QCOMPARE(f.items(), (QStringList{"(A1B1)", "(A1B1)"}));

        sendMouse(slider, QEvent::MouseButtonPress, 200, Qt::LeftButton, Qt::LeftButton);
        sendMouse(slider, QEvent::MouseButtonRelease, 200, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(f.lblOptions1()->text(), QStringLiteral("10"));
        f.generate(QStringLiteral("ab"), 1);
        QCOMPARE(f.items(), QStringList{QStringLiteral("((((((((((A1B1))))))))))")});

        // The Value setter: whole numbers in ASCII, a fraction with the format's separator.
        changes.clear();
        slider->setValue(7);
        QCOMPARE(f.lblOptions1()->text(), QStringLiteral("7"));
        QCOMPARE(int(slider->handleX()), 49);
        slider->setValue(-3);
        QCOMPARE(f.lblOptions1()->text(), QStringLiteral("0"));
        slider->setValue(7.5);
        QCOMPARE(f.lblOptions1()->text(), QStringLiteral("7") + QLocale().decimalPoint() + QStringLiteral("5"));
        QCOMPARE(changes, (QList<double>{7, 0, 7.5}));
        QCOMPARE(slider->Value(), 7.5);
    }
};

ZORBEL2_UI_TEST_MAIN(TestRegional)
#include "tst_regional.moc"

// The slider from the keyboard, and what assistive technologies see of the window.
#include <DMSlider.h>
#include <Platform.h>

#include <MainWindowFixture.h>
#include <UiTest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSignalSpy>

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSettings(); }

    void sliderKeys_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("handleX");
        QTest::newRow("Right") << 5.0 << int(Qt::Key_Right) << "6" << 42;
        QTest::newRow("Up") << 5.0 << int(Qt::Key_Up) << "6" << 42;
        QTest::newRow("Left") << 5.0 << int(Qt::Key_Left) << "4" << 28;
        QTest::newRow("Down") << 5.0 << int(Qt::Key_Down) << "4" << 28;
        QTest::newRow("Page Up") << 5.0 << int(Qt::Key_PageUp) << "7" << 49;
        QTest::newRow("Page Down") << 5.0 << int(Qt::Key_PageDown) << "3" << 21;
        QTest::newRow("Home") << 5.0 << int(Qt::Key_Home) << "0" << 0;
        QTest::newRow("End") << 5.0 << int(Qt::Key_End) << "10" << 70;
        QTest::newRow("Right at the maximum") << 10.0 << int(Qt::Key_Right) << "10" << 70;
        QTest::newRow("Page Down near 0") << 1.0 << int(Qt::Key_PageDown) << "0" << 0;
        QTest::newRow("Right from a fraction") << 7.5 << int(Qt::Key_Right) << "8" << 56;
        QTest::newRow("Left from a fraction") << 7.5 << int(Qt::Key_Left) << "7" << 49;
    }
    void sliderKeys()
    {
        QFETCH(double, start);
        QFETCH(int, key);
        QFETCH(QString, value);
        QFETCH(int, handleX);
        MainWindowFixture f;
        f.showAndWait();
        DMSlider *slider = f.sldNum();
        slider->setValue(start);
        slider->setFocus();
        QVERIFY(slider->hasFocus());
        QSignalSpy changes(slider, &DMSlider::Change);
        QSignalSpy notified(slider, &DMSlider::PropertyChanged);
        QTest::keyClick(slider, Qt::Key(key));
        QCOMPARE(slider->valueText(), value);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().first().toDouble(), value.toDouble());
        QCOMPARE(int(slider->handleX()), handleX);
        QCOMPARE(notified.count(), 0); // like a drag, no property-changed notice
        QCOMPARE(f.lblOptions1()->text(), value);
        // The handle is painted at its new place: the surface is white but for it.
        const QImage surface = slider->surface();
        for (int x = 0; x < surface.width(); ++x) {
            const bool handle = x >= handleX && x < handleX + 9;
            QVERIFY2((surface.pixelColor(x, 5) != QColor(Qt::white)) == handle,
                     qPrintable(QStringLiteral("column %1 of the surface").arg(x)));
        }
    }

    void sliderTakesTheFocusAndShowsIt()
    {
        MainWindowFixture f;
        f.showAndWait();
        DMSlider *slider = f.sldNum();
        // The surface's top edge, where the focus rectangle runs.
        auto topEdge = [&] {
            const QImage image = slider->grab().toImage();
            int dark = 0;
            for (int x = 1; x < image.width() - 1; ++x)
                dark += image.pixelColor(x, 1).lightness() < 128 ? 1 : 0;
            return dark;
        };
        QCOMPARE(topEdge(), 0);
        // Tab from the box before it in the focus order reaches the slider.
        f.txtLeft()->QWidget::setEnabled(true);
        f.txtLeft()->setFocus();
        QTest::keyClick(f.txtLeft(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), slider);
        QVERIFY2(topEdge() > 10, "no dotted focus rectangle on the surface");
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(f.lblOptions1()->text(), QStringLiteral("10"));
        QTest::keyClick(slider, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != slider);
        QCOMPARE(topEdge(), 0);

        // A disabled slider takes neither the focus nor keys.
        f.optOptions(1)->click();
        QVERIFY(!slider->isEnabled());
        f.txtLeft()->setFocus();
        QTest::keyClick(f.txtLeft(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != slider);
        QTest::keyClick(slider, Qt::Key_Home);
        QCOMPARE(f.lblOptions1()->text(), QStringLiteral("10"));
    }

    void sliderReportsItselfAsASlider()
    {
        MainWindowFixture f;
        f.showAndWait();
        DMSlider *slider = f.sldNum();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(slider);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Slider);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("# Weird Characters"));
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("5"));
        QAccessibleValueInterface *value = accessible->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toDouble(), 5.0);
        QCOMPARE(value->minimumValue().toDouble(), 0.0);
        QCOMPARE(value->maximumValue().toDouble(), 10.0);

        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(value->currentValue().toDouble(), 4.0);
        value->setCurrentValue(8.0);
        QCOMPARE(f.lblOptions1()->text(), QStringLiteral("8"));
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(1 + 14, 5));
        QCOMPARE(value->currentValue().toDouble(), 2.0);

        slider->setMaxValue(20);
        QCOMPARE(value->maximumValue().toDouble(), 20.0);
    }

    void controlsCarryTheirCaptions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("nick") << "txtNormal" << "Normal Nick";
        QTest::newRow("slider") << "sldNum" << "# Weird Characters";
        QTest::newRow("number") << "txtNumber" << "Number of variants";
        QTest::newRow("left") << "txtLeft" << "Left";
        QTest::newRow("right") << "txtRight" << "Right";
        QTest::newRow("pair button") << "cmdMove" << "Complete the pair";
        QTest::newRow("list") << "lvModified" << "Modified Nick";
        QTest::newRow("generate") << "cmdGenerate" << "Generate";
        QTest::newRow("random option") << "optOptions(0)" << "Randomize Weird Characters";
        QTest::newRow("own option") << "optOptions(1)" << "Pre-Defined Weird Characters";
    }
    void controlsCarryTheirCaptions()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        MainWindowFixture f;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(f.control<QWidget>(qPrintable(control)));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }
};

ZORBEL2_UI_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

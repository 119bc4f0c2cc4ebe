// The window from the keyboard alone.
#include <DMSlider.h>
#include <Engine.h>
#include <VariantList.h>

#include <AccessibilityEvents.h>
#include <MainWindowFixture.h>
#include <UiTest.h>

#include <QClipboard>
#include <QFileDialog>
#include <QSignalSpy>

// Keys as the window system delivers them: to the control with the focus, or to the
// open menu or dialog.
static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(static_cast<QWidget *>(nullptr), key, modifiers);
}

static void type(const QString &text)
{
    QTest::keyClicks(static_cast<QWidget *>(nullptr), text);
}

static QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<nothing>");
}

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
        const QImage unfocused = slider->grab().toImage();
        // Tab from the box before it in the focus order reaches the slider.
        f.txtLeft()->QWidget::setEnabled(true);
        f.txtLeft()->setFocus();
        QTest::keyClick(f.txtLeft(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), slider);

        // The focus rectangle runs one pixel inside the surface (which starts inside the
        // one-pixel border), every pixel of it inverted: black on the white track, and
        // far from the handle's own colours where it crosses the handle.
        const QImage focused = slider->grab().toImage();
        QCOMPARE(focused.size(), unfocused.size());
        const QRect ring = QRect(QPoint(1, 1), slider->surface().size()).adjusted(1, 1, -1, -1);
        int changed = 0;
        int overHandle = 0;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                const QColor before = unfocused.pixelColor(x, y);
                const QColor after = focused.pixelColor(x, y);
                const QString at = QStringLiteral("pixel (%1, %2)").arg(x).arg(y);
                if (!ring.contains(x, y) || ring.adjusted(1, 1, -1, -1).contains(x, y)) {
                    QVERIFY2(after == before, qPrintable(at + QStringLiteral(" changed off the focus rectangle")));
                    continue;
                }
                const QColor inverted(255 - before.red(), 255 - before.green(), 255 - before.blue());
                QVERIFY2(after == inverted, qPrintable(at + QStringLiteral(" of the focus rectangle is not inverted")));
                const int distance = qAbs(after.red() - before.red()) + qAbs(after.green() - before.green())
                                     + qAbs(after.blue() - before.blue());
                QVERIFY2(distance >= 200, qPrintable(at + QStringLiteral(" hardly differs from the slider beneath")));
                ++changed;
                overHandle += before != QColor(Qt::white) ? 1 : 0;
            }
        }
        QCOMPARE(changed, 2 * (ring.width() + ring.height()) - 4);
        QVERIFY2(overHandle >= 2 * 9, "the focus rectangle does not cross the handle");

        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(f.lblOptions1()->text(), QStringLiteral("10"));
        QTest::keyClick(slider, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != slider);
        slider->setValue(5);
        QCOMPARE(slider->grab().toImage(), unfocused);

        // A disabled slider takes neither the focus nor keys.
        f.optOptions(1)->click();
        QVERIFY(!slider->isEnabled());
        f.txtLeft()->setFocus();
        QTest::keyClick(f.txtLeft(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != slider);
        QTest::keyClick(slider, Qt::Key_Home);
        QCOMPARE(f.lblOptions1()->text(), QStringLiteral("5"));
    }

    void sliderTellsOnlyChangedValues_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("Right") << 5.0 << int(Qt::Key_Right) << QVariantList{6.0};
        QTest::newRow("Page Down near 0") << 1.0 << int(Qt::Key_PageDown) << QVariantList{0.0};
        QTest::newRow("Left at 0") << 0.0 << int(Qt::Key_Left) << QVariantList{};
        QTest::newRow("Home at 0") << 0.0 << int(Qt::Key_Home) << QVariantList{};
        QTest::newRow("Right at the maximum") << 10.0 << int(Qt::Key_Right) << QVariantList{};
        QTest::newRow("End at the maximum") << 10.0 << int(Qt::Key_End) << QVariantList{};
    }
    void sliderTellsOnlyChangedValues()
    {
        QFETCH(double, start);
        QFETCH(int, key);
        QFETCH(QVariantList, values);
        MainWindowFixture f;
        f.showAndWait();
        DMSlider *slider = f.sldNum();
        slider->setValue(start);
        slider->setFocus();
        AccessibilityEvents events;
        QSignalSpy changes(slider, &DMSlider::Change);
        QTest::keyClick(slider, Qt::Key(key));
        QCOMPARE(events.values(slider), values);
        QCOMPARE(changes.count(), 1); // the host hears every step, as before
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Generate, Enter") << "cmdGenerate" << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Generate, keypad Enter") << "cmdGenerate" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("pair button, Enter") << "cmdMove" << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("pair button, keypad Enter") << "cmdMove" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        MainWindowFixture f;
        f.showAndWait();
        f.txtNormal()->setText(QStringLiteral("enter"));
        f.txtNumber()->setText(QStringLiteral("3"));
        f.optOptions(button == QLatin1String("cmdMove") ? 1 : 0)->click();
        auto *pushButton = f.control<QPushButton>(qPrintable(button));
        pushButton->setFocus();
        QCOMPARE(QApplication::focusWidget(), pushButton);
        QSignalSpy clicks(pushButton, &QPushButton::clicked);

        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicks.count(), 1);
        if (button == QLatin1String("cmdGenerate")) {
            QCOMPARE(f.lvModified()->count(), 3);
        } else {
            QVERIFY(!f.txtLeft()->text().isEmpty());
            QCOMPARE(f.txtRight()->text(), MirrorWeird(f.txtLeft()->text()));
        }

        // Held down, the key presses once; with Ctrl it is not Enter.
        QKeyEvent held(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QStringLiteral("\r"), true);
        QApplication::sendEvent(pushButton, &held);
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers) | Qt::ControlModifier);
        QCOMPARE(clicks.count(), 1);
    }

    void listSelectionAndPreviewFollowTheKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("row"); // -1: a row between the first and the last
        QTest::newRow("first Down selects the first item") << QList<int>{Qt::Key_Down} << 0;
        QTest::newRow("first Up selects the first item") << QList<int>{Qt::Key_Up} << 0;
        QTest::newRow("first Right selects the first item") << QList<int>{Qt::Key_Right} << 0;
        QTest::newRow("Down, Down") << QList<int>{Qt::Key_Down, Qt::Key_Down} << 1;
        QTest::newRow("Down three times, Up") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1;
        QTest::newRow("End") << QList<int>{Qt::Key_End} << 25;
        QTest::newRow("End, Up") << QList<int>{Qt::Key_End, Qt::Key_Up} << 24;
        QTest::newRow("End, Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0;
        QTest::newRow("Page Down") << QList<int>{Qt::Key_PageDown} << -1;
        QTest::newRow("End, Page Up") << QList<int>{Qt::Key_End, Qt::Key_PageUp} << -1;
        QTest::newRow("type-ahead") << QList<int>{Qt::Key_M} << 12;
        QTest::newRow("type-ahead, then Down") << QList<int>{Qt::Key_C, Qt::Key_Down} << 3;
    }
    void listSelectionAndPreviewFollowTheKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, row);
        MainWindowFixture f;
        f.showAndWait();
        auto *list = qobject_cast<VariantList *>(f.lvModified());
        QVERIFY(list);
        for (const char *word : {"alfa", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel",
                                 "india", "juliett", "kilo", "lima", "mike", "november", "oscar", "papa",
                                 "quebec", "romeo", "sierra", "tango", "uniform", "victor", "whiskey",
                                 "xray", "yankee", "zulu"})
            list->addVariant(QString::fromLatin1(word));
        f.txtNormal()->setFocus();
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        QVERIFY(list->selectedItems().isEmpty());
        for (const int key : keys)
            press(Qt::Key(key));
        const QList<QListWidgetItem *> selected = list->selectedItems();
        QCOMPARE(selected.size(), 1);
        const int at = list->row(selected.first());
        if (row >= 0)
            QCOMPARE(at, row);
        else
            QVERIFY2(at > 1 && at < 24, qPrintable(QStringLiteral("row %1").arg(at)));
        QCOMPARE(list->currentRow(), at);
        QCOMPARE(f.lblPreview()->text(), list->item(at)->text());
    }

    // The whole task from the keyboard alone, each key going where the window system
    // sends it: to the control with the focus, or to the open menu.
    void wholeTaskFromTheKeyboard()
    {
        MainWindowFixture f;
        f.showAndWait();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QCOMPARE(focusName(), QStringLiteral("txtNumber"));

        // How many, then the nick.
        press(Qt::Key_End);
        press(Qt::Key_Backspace);
        press(Qt::Key_Backspace);
        type(QStringLiteral("4"));
        QCOMPARE(f.txtNumber()->text(), QStringLiteral("4"));
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("txtNormal"));
        type(QStringLiteral("Keys"));
        QCOMPARE(f.txtNormal()->text(), QStringLiteral("Keys"));

        // Each option: the arrow keys move between the two and choose.
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("lvModified"));
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("optOptions(0)"));
        press(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("optOptions(1)"));
        QVERIFY(f.optOptions(1)->isChecked());
        QVERIFY(f.txtLeft()->isEnabled());
        QVERIFY(!f.sldNum()->isEnabled());
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("txtRight"));
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("txtLeft"));
        type(QStringLiteral("<("));
        press(Qt::Key_Tab); // past the disabled slider
        QCOMPARE(focusName(), QStringLiteral("cmdMove"));
        press(Qt::Key_Space);
        QCOMPARE(f.txtRight()->text(), QStringLiteral(")>"));
        press(Qt::Key_Backtab);
        press(Qt::Key_Backtab);
        press(Qt::Key_Backtab);
        QCOMPARE(focusName(), QStringLiteral("optOptions(1)"));
        press(Qt::Key_Up);
        QCOMPARE(focusName(), QStringLiteral("optOptions(0)"));
        QVERIFY(f.optOptions(0)->isChecked());
        QVERIFY(!f.txtLeft()->isEnabled());
        QVERIFY(f.sldNum()->isEnabled());

        // The slider, past the disabled boxes.
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("sldNum"));
        press(Qt::Key_End);
        press(Qt::Key_Left);
        press(Qt::Key_Left);
        QCOMPARE(f.lblOptions1()->text(), QStringLiteral("8"));

        // Generate with Enter, past the disabled pair button.
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("cmdGenerate"));
        press(Qt::Key_Return);
        const QStringList made = f.items();
        QCOMPARE(made.size(), 4);
        for (const QString &item : made) {
            QCOMPARE(item.size(), 8 + 4 * 2 + 8); // each letter of the small table is two characters
            QCOMPARE(item.right(8), MirrorWeird(item.left(8)));
        }
        QVERIFY(f.lblPreview()->text().isEmpty());

        // Through the list: the preview shows each item the keys select.
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("lvModified"));
        press(Qt::Key_Down);
        QCOMPARE(f.lblPreview()->text(), made[0]);
        press(Qt::Key_Down);
        QCOMPARE(f.lblPreview()->text(), made[1]);
        press(Qt::Key_End);
        QCOMPARE(f.lblPreview()->text(), made[3]);
        press(Qt::Key_Up);
        QCOMPARE(f.lblPreview()->text(), made[2]);

        // Alt+E C copies the selected item.
        QGuiApplication::clipboard()->clear();
        press(Qt::Key_E, Qt::AltModifier);
        press(Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(), made[2]);

        // Alt+F S saves the list, the name typed into the dialog.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keys.txt"));
        QString typedInto = QStringLiteral("<no file dialog>");
        onModal<QFileDialog>([&](QFileDialog *dialog) {
            // Keys reach the dialog once the window system has made it active; a dialog
            // the keys leave open is closed later, so the test fails instead of hanging.
            if (!QTest::qWaitForWindowActive(dialog)) {
                dialog->reject();
                return;
            }
            QTimer::singleShot(10000, dialog, &QDialog::reject);
            typedInto = focusName();
            type(path);
            press(Qt::Key_Return);
        });
        press(Qt::Key_F, Qt::AltModifier);
        press(Qt::Key_S);
        QCOMPARE(typedInto, QStringLiteral("fileNameEdit"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), (made.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        // The list keeps the window's focus for when the window is active again.
        QCOMPARE(f.window->focusWidget(), f.lvModified());
    }
};

ZORBEL2_UI_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

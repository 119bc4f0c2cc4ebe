#include <DMSlider.h>
#include <Platform.h>
#include <frmAbout.h>

#include <UiTest.h>

#include <QMetaClassInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {
// A slider on a host, shown with a surface of the given size (no border) and the
// built-in 9 x 11 handle.
struct Fixture
{
    QWidget host;
    DMSlider *slider;

    explicit Fixture(QSize surface = QSize(79, 11), const QString &max = QStringLiteral("10"))
    {
        slider = new DMSlider(&host);
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("MaxValue"), max);
        bag.WriteProperty(QStringLiteral("HPicture"), QImage(QStringLiteral(":/handle.bmp")));
        slider->ReadProperties(bag);
        slider->setGeometry(QRect(QPoint(0, 0), surface));
        host.resize(200, 50);
        host.show();
    }
};

void sendMouse(DMSlider *slider, QEvent::Type type, double x, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    const QPointF at(x, 5);
    QMouseEvent event(type, at, slider->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(slider, &event);
}

QImage solid(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
} // namespace

class TestDMSlider : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void newControl()
    {
        DMSlider slider;
        QCOMPARE(slider.Value(), 5.0);
        QCOMPARE(slider.MaxValue(), 10.0);
        QCOMPARE(slider.Caption(), QStringLiteral("Slider"));
        QVERIFY(slider.StrechPicture());
        QCOMPARE(slider.stretchText(), QStringLiteral("true"));
        QVERIFY(!slider.Mask());
        QCOMPARE(slider.maskText(), QStringLiteral("false"));
        QCOMPARE(slider.HPicture().size(), QSize(9, 11));
        QCOMPARE(slider.HPicture().depth(), 32); // a 24-bit bitmap, held as RGB32
        QCOMPARE(slider.size(), QSize(320, 240));

        const QMetaObject *meta = slider.metaObject();
        auto info = [meta](const char *name) {
            return QString::fromLatin1(meta->classInfo(meta->indexOfClassInfo(name)).value());
        };
        QCOMPARE(info("ClassId"), QStringLiteral("Zorbel2.DMSlider"));
        QCOMPARE(info("Click"), QStringLiteral("Occurs when the user presses and then releases a mouse button over an object."));
        QCOMPARE(info("MouseDown"), QStringLiteral("Occurs when the user presses the mouse button while an object has the focus."));
        QCOMPARE(info("MouseMove"), QStringLiteral("Occurs when the user moves the mouse."));
        QCOMPARE(info("MouseUp"), QStringLiteral("Occurs when the user releases the mouse button while an object has the focus."));
    }

    void valueSetter_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("changed");
        QTest::newRow("negative") << -3.0 << "0" << 0.0;
        QTest::newRow("above maximum") << 12.0 << "10" << 10.0;
        QTest::newRow("fraction") << 7.5 << "7.5" << 7.5;
        QTest::newRow("same value") << 5.0 << "5" << 5.0;
    }
    void valueSetter()
    {
        QFETCH(double, value);
        QFETCH(QString, stored);
        QFETCH(double, changed);
        Fixture f;
        QSignalSpy notified(f.slider, &DMSlider::PropertyChanged);
        qint16 handleAtChange = -1;
        QList<double> changes;
        connect(f.slider, &DMSlider::Change, this, [&](double v) {
            changes.append(v);
            handleAtChange = f.slider->handleX();
        });
        f.slider->setValue(value);
        QCOMPARE(f.slider->valueText(), stored);
        QCOMPARE(changes, QList<double>{changed});
        QCOMPARE(notified.count(), 1);
        QCOMPARE(notified.first().first().toString(), QStringLiteral("Value"));
        // Change comes after the handle has moved.
        QCOMPARE(handleAtChange, roundToInt16(changed * 7));
    }

    void maxValueSetter()
    {
        Fixture f;
        QSignalSpy changes(f.slider, &DMSlider::Change);
        QSignalSpy notified(f.slider, &DMSlider::PropertyChanged);
        f.slider->setMaxValue(4);
        QCOMPARE(f.slider->valueText(), QStringLiteral("5"));
        QCOMPARE(f.slider->maxText(), QStringLiteral("4"));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(notified.count(), 1);
        QCOMPARE(f.slider->pixelsPerUnit(), 17.5);
        QCOMPARE(f.slider->handleX(), qint16(88)); // 87.5, to even; past the track's end

        QVERIFY_THROWS_EXCEPTION(DivisionByZeroError, f.slider->setMaxValue(0));
        QCOMPARE(f.slider->maxText(), QStringLiteral("0"));
        QCOMPARE(notified.count(), 2);
    }

    // Enabled is the control's own flag, and its system colours are the desktop's
    // whatever the control's state: neither the disabled nor the inactive colours.
    void disabledHostAndDisabledControl()
    {
        const QPalette system = QGuiApplication::palette();
        QPalette marked = system;
        marked.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::green);
        marked.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::red);
        marked.setColor(QPalette::Disabled, QPalette::Button, Qt::green);
        marked.setColor(QPalette::Inactive, QPalette::Button, Qt::red);
        QGuiApplication::setPalette(marked);
        auto restore = qScopeGuard([&] { QGuiApplication::setPalette(system); });

        QWidget host;
        auto *slider = new DMSlider(&host);
        slider->setGeometry(0, 0, 120, 30);
        slider->setHPicture(QImage());
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSize(14);
        slider->setFont(font);
        slider->setCaption(QStringLiteral("Caption"));
        host.show();
        const QImage enabled = slider->surface();
        auto marks = [](const QImage &image) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == QColor(Qt::red) || image.pixelColor(x, y) == QColor(Qt::green))
                        return true;
            return false;
        };
        QVERIFY2(!marks(enabled), "inactive colours used for the caption or the back colour");

        host.setEnabled(false);
        QVERIFY(slider->Enabled());
        PropertyBag bag;
        slider->WriteProperties(bag);
        QVERIFY2(!bag.keys().contains(QStringLiteral("Enabled")), "a disabled host saved Enabled=False");

        host.setEnabled(true);
        slider->setEnabled(false);
        QVERIFY(!slider->Enabled());
        QVERIFY2(slider->surface() == enabled, "the caption or back colour changed with the disabled state");
    }

    void readingsOfTextHeldState()
    {
        DMSlider slider;
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("Value"), QStringLiteral("abc"));
        bag.WriteProperty(QStringLiteral("MaxValue"), QStringLiteral("12 apples"));
        bag.WriteProperty(QStringLiteral("StrechPicture"), QStringLiteral("maybe"));
        slider.ReadProperties(bag);
        QVERIFY_THROWS_EXCEPTION(TypeMismatchError, slider.Value());
        QVERIFY_THROWS_EXCEPTION(TypeMismatchError, slider.MaxValue());
        QVERIFY_THROWS_EXCEPTION(TypeMismatchError, slider.StrechPicture());
        QCOMPARE(leadingNumber(slider.valueText()), 0.0);
        // The maximum in computing is the leading-number reading: 12.
        slider.setValue(20);
        QCOMPARE(slider.valueText(), QStringLiteral("12"));

        slider.setStrechPicture(true);
        QCOMPARE(slider.stretchText(), QStringLiteral("True"));
        QVERIFY(slider.StrechPicture());
        slider.setMask(false);
        QCOMPARE(slider.maskText(), QStringLiteral("False"));
    }

    void propertySet()
    {
        DMSlider fresh;
        PropertyBag defaults;
        fresh.WriteProperties(defaults);
        // Only the built-in handle and the Mask text differ from their defaults.
        QCOMPARE(defaults.keys(), (QStringList{"HPicture", "Mask"}));

        DMSlider source;
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(11);
        source.setBackColor(0x00FFFFFF);
        source.setForeColor(0x000000FF);
        source.setFont(font);
        source.setBorder(true);
        source.setCaption(QStringLiteral("Size"));
        source.setPicture(solid(4, 4, Qt::blue));
        source.setMaxValue(20);
        source.setValue(7.5);
        source.setEnabled(false);
        PropertyBag bag;
        source.WriteProperties(bag);

        DMSlider copy;
        QSignalSpy changes(&copy, &DMSlider::Change);
        QSignalSpy notified(&copy, &DMSlider::PropertyChanged);
        copy.ReadProperties(bag);
        QCOMPARE(changes.count() + notified.count(), 0);
        QCOMPARE(copy.BackColor(), 0x00FFFFFFu);
        QCOMPARE(copy.ForeColor(), 0x000000FFu);
        QCOMPARE(copy.Font(), font);
        QVERIFY(copy.Border());
        QCOMPARE(copy.Caption(), QStringLiteral("Size"));
        QCOMPARE(copy.Picture(), solid(4, 4, Qt::blue));
        QCOMPARE(copy.valueText(), QStringLiteral("7.5"));
        QCOMPARE(copy.maxText(), QStringLiteral("20"));
        QVERIFY(!copy.Enabled());
        QCOMPARE(bag.ReadProperty(QStringLiteral("Border")).metaType().id(), int(QMetaType::Short));

        PropertyBag sparse;
        sparse.WriteProperty(QStringLiteral("border"), QVariant::fromValue<qint16>(1));
        copy.ReadProperties(sparse);
        QCOMPARE(copy.maskText(), QStringLiteral("False")); // a missing Mask loads as text
        QVERIFY(copy.HPicture().isNull()); // a missing HPicture empties the holder
        QVERIFY(copy.Border()); // keys match without regard to case
    }

    void mouse_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("changed");
        QTest::addColumn<int>("handleX");
        QTest::newRow("x 30") << 30.0 << "4" << 4.0 << 28;
        QTest::newRow("x 75") << 75.0 << "10" << 10.0 << 70;
        QTest::newRow("x 90 past the end") << 90.0 << "10" << 10.0 << 70;
        QTest::newRow("x -5 before the start") << -5.0 << "0" << 0.0 << 0;
    }
    void mouse()
    {
        QFETCH(double, x);
        QFETCH(QString, value);
        QFETCH(double, changed);
        QFETCH(int, handleX);
        Fixture f;
        QCOMPARE(f.slider->pixelsPerUnit(), 7.0);
        QSignalSpy changes(f.slider, &DMSlider::Change);
        QSignalSpy notified(f.slider, &DMSlider::PropertyChanged);

        // A press there, and a drag there from the middle, each set the value.
        sendMouse(f.slider, QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(f.slider->valueText(), value);
        QCOMPARE(int(f.slider->handleX()), handleX);
        sendMouse(f.slider, QEvent::MouseButtonRelease, 40, Qt::LeftButton, Qt::NoButton);
        sendMouse(f.slider, QEvent::MouseButtonPress, 40, Qt::LeftButton, Qt::LeftButton);
        sendMouse(f.slider, QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(f.slider->valueText(), value);
        QCOMPARE(int(f.slider->handleX()), handleX);
        QCOMPARE(changes.count(), 4);
        QCOMPARE(changes.at(0).first().toDouble(), changed);
        QCOMPARE(changes.at(3).first().toDouble(), changed);
        QCOMPARE(notified.count(), 0);
    }

    void otherButtonsOnlyRaiseTheirEvent_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("mask");
        QTest::newRow("right press") << int(QEvent::MouseButtonPress) << int(Qt::RightButton)
                                     << int(Qt::RightButton) << 2;
        QTest::newRow("move, no button") << int(QEvent::MouseMove) << int(Qt::NoButton) << int(Qt::NoButton) << 0;
        QTest::newRow("move, left and right") << int(QEvent::MouseMove) << int(Qt::NoButton)
                                              << int(Qt::LeftButton | Qt::RightButton) << 3;
    }
    void otherButtonsOnlyRaiseTheirEvent()
    {
        QFETCH(int, type);
        QFETCH(int, button);
        QFETCH(int, buttons);
        QFETCH(int, mask);
        Fixture f;
        QList<int> masks;
        auto record = [&](qint16 &b, qint16 &, float &, float &) { masks.append(b); };
        connect(f.slider, &DMSlider::MouseDown, this, record);
        connect(f.slider, &DMSlider::MouseMove, this, record);
        QSignalSpy changes(f.slider, &DMSlider::Change);
        sendMouse(f.slider, QEvent::Type(type), 60, Qt::MouseButton(button), Qt::MouseButtons(buttons));
        QCOMPARE(masks, QList<int>{mask});
        QCOMPARE(changes.count(), 0);
        QCOMPARE(f.slider->valueText(), QStringLiteral("5"));
        QCOMPARE(int(f.slider->handleX()), 35);
    }

    void handlersCanChangeTheEventArguments()
    {
        Fixture f;
        connect(f.slider, &DMSlider::MouseDown, this, [](qint16 &button, qint16 &, float &x, float &) {
            button = 1;
            x = 70;
        });
        sendMouse(f.slider, QEvent::MouseButtonPress, 3, Qt::RightButton, Qt::RightButton);
        QCOMPARE(f.slider->valueText(), QStringLiteral("10"));
    }

    void handleTies_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("handleX");
        QTest::newRow("3 at 22.5") << "C" << 3.0 << 22;
        QTest::newRow("5 at 37.5") << "C" << 5.0 << 38;
        QTest::newRow("decimal comma drops the fraction") << "de_DE" << 5.0 << 37;
    }
    void handleTies()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(int, handleX);
        QLocale::setDefault(QLocale(locale));
        Fixture f(QSize(84, 11)); // a track of 75 pixels: 7.5 a unit
        QCOMPARE(f.slider->pixelsPerUnit(), 7.5);
        f.slider->setValue(value);
        QCOMPARE(int(f.slider->handleX()), handleX);
    }

    void handleCentring_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("handleY");
        QTest::newRow("9 high") << 9 << -1;
        QTest::newRow("10 high, -0.5 to even") << 10 << 0;
        QTest::newRow("14 high, 1.5 to even") << 14 << 2;
    }
    void handleCentring()
    {
        QFETCH(int, height);
        QFETCH(int, handleY);
        Fixture f(QSize(79, height));
        QCOMPARE(int(f.slider->handleY()), handleY);
    }

    void widenedSurfaceKeepsItsRatioUntilShown()
    {
        Fixture f;
        f.slider->resize(109, 11);
        f.slider->setValue(10);
        QCOMPARE(f.slider->pixelsPerUnit(), 7.0);
        QCOMPARE(int(f.slider->handleX()), 70);
        f.slider->hide();
        f.slider->show();
        QCOMPARE(f.slider->pixelsPerUnit(), 10.0);
        QCOMPARE(int(f.slider->handleX()), 100);
    }

    void borderShrinksTheSurface()
    {
        Fixture f(QSize(81, 13));
        f.slider->setBorder(true);
        QCOMPARE(f.slider->surface().size(), QSize(79, 11));
        f.slider->hide();
        f.slider->show();
        QCOMPARE(f.slider->pixelsPerUnit(), 7.0);
    }

    void painting_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("stretch");
        QTest::addColumn<QList<QPoint>>("bluePoints");
        QTest::addColumn<QList<QPoint>>("backPoints");
        QTest::addColumn<QList<QPoint>>("handlePoints");
        // The handle sits at (4, 0): value 2 of 4 on a 12 x 3 surface with a 3 x 3 handle.
        QTest::newRow("mask off, whole rectangle")
            << "False" << "False" << QList<QPoint>{{0, 0}, {1, 1}} << QList<QPoint>{{2, 2}, {11, 2}}
            << QList<QPoint>{{4, 0}, {5, 1}, {6, 2}};
        QTest::newRow("mask on, only where black")
            << "True" << "False" << QList<QPoint>{{0, 0}} << QList<QPoint>{{2, 2}, {4, 0}, {6, 2}}
            << QList<QPoint>{{5, 1}};
        QTest::newRow("stretched background")
            << "False" << "True" << QList<QPoint>{{0, 0}, {11, 2}, {3, 1}} << QList<QPoint>{}
            << QList<QPoint>{{5, 1}};
        QTest::newRow("flags that fail read as true")
            << "perhaps" << "sometimes" << QList<QPoint>{{11, 2}, {4, 0}} << QList<QPoint>{}
            << QList<QPoint>{{5, 1}};
    }
    void painting()
    {
        QFETCH(QString, mask);
        QFETCH(QString, stretch);
        QFETCH(QList<QPoint>, bluePoints);
        QFETCH(QList<QPoint>, backPoints);
        QFETCH(QList<QPoint>, handlePoints);

        QImage handle = solid(3, 3, Qt::black); // black outside its shape
        handle.setPixelColor(1, 1, Qt::green);
        QImage maskPicture = solid(3, 3, Qt::white); // black where the handle shows
        maskPicture.setPixelColor(1, 1, Qt::black);

        QWidget host;
        auto *slider = new DMSlider(&host);
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("BackColor"), qint32(0x000000FF)); // red
        bag.WriteProperty(QStringLiteral("Caption"), QString());
        bag.WriteProperty(QStringLiteral("HPicture"), handle);
        bag.WriteProperty(QStringLiteral("MaskPicture"), maskPicture);
        bag.WriteProperty(QStringLiteral("Picture"), solid(2, 2, Qt::blue));
        bag.WriteProperty(QStringLiteral("Mask"), mask);
        bag.WriteProperty(QStringLiteral("StrechPicture"), stretch);
        bag.WriteProperty(QStringLiteral("MaxValue"), QStringLiteral("4"));
        bag.WriteProperty(QStringLiteral("Value"), QStringLiteral("2"));
        slider->ReadProperties(bag);
        slider->setGeometry(0, 0, 12, 3);
        host.show();
        QCOMPARE(int(slider->handleX()), 4);

        const QImage surface = slider->surface();
        for (const QPoint &p : bluePoints)
            QCOMPARE(surface.pixelColor(p), QColor(Qt::blue));
        for (const QPoint &p : backPoints)
            QCOMPARE(surface.pixelColor(p), QColor(Qt::red));
        for (const QPoint &p : handlePoints)
            QCOMPARE(surface.pixelColor(p), handle.pixelColor(p - QPoint(4, 0)));
    }

    void captionIsCentredInItsOwnFont()
    {
        QWidget host;
        auto *slider = new DMSlider(&host);
        slider->setGeometry(0, 0, 200, 40);
        slider->setHPicture(QImage());
        slider->setBackColor(0x00FFFFFF);
        slider->setForeColor(0x00000000);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(14);
        slider->setFont(font);
        slider->setCaption(QStringLiteral("Mid"));
        host.show();
        const QImage surface = slider->surface();
        int left = surface.width(), right = -1;
        for (int x = 0; x < surface.width(); ++x) {
            for (int y = 0; y < surface.height(); ++y) {
                if (surface.pixelColor(x, y).lightness() < 128) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        }
        QVERIFY(right > left);
        QVERIFY2(qAbs((left + right) / 2 - 100) <= 3, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    }

    void showAboutBoxHasNoOwner()
    {
        DMSlider slider;
        bool sawBox = false;
        onModal<frmAbout>([&](frmAbout *box) {
            sawBox = box->parentWidget() == nullptr && box->isModal();
            box->cmdOk->click();
        });
        slider.ShowAboutBox();
        QVERIFY(sawBox);
        const auto windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.begin(), windows.end(),
                             [](QWidget *w) { return qobject_cast<frmAbout *>(w) != nullptr; }));
    }
};

ZORBEL2_UI_TEST_MAIN(TestDMSlider)
#include "tst_dmslider.moc"

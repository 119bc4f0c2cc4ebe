#include <DMSlider.h>
#include <Platform.h>
#include <frmAbout.h>

#include <UiTest.h>

#include <QMetaClassInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>

#include <functional>

namespace {
QImage solid(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A slider on a host, shown with a surface of the given size (no border): a green
// 9 x 11 handle on a red surface without a caption, so the painted handle can be found.
struct Fixture
{
    QWidget host;
    DMSlider *slider;
    PropertyBag bag;

    explicit Fixture(QSize surface = QSize(79, 11), const QString &max = QStringLiteral("10"))
    {
        slider = new DMSlider(&host);
        bag.WriteProperty(QStringLiteral("BackColor"), qint32(0x000000FF));
        bag.WriteProperty(QStringLiteral("Caption"), QString());
        bag.WriteProperty(QStringLiteral("MaxValue"), max);
        bag.WriteProperty(QStringLiteral("HPicture"), solid(9, 11, Qt::green));
        slider->ReadProperties(bag);
        slider->setGeometry(QRect(QPoint(0, 0), surface));
        host.resize(200, 50);
        host.show();
    }
};

// The top-left corner of the handle as the persistent image shows it; (-1, -1) when
// no part of it is drawn.
QPoint drawnHandle(const DMSlider *slider)
{
    const QImage &surface = slider->surface();
    QPoint corner(-1, -1);
    for (int y = surface.height() - 1; y >= 0; --y) {
        for (int x = surface.width() - 1; x >= 0; --x) {
            if (surface.pixelColor(x, y) == QColor(Qt::green)) {
                corner.setX(corner.x() < 0 ? x : qMin(corner.x(), x));
                corner.setY(y);
            }
        }
    }
    return corner;
}

void sendMouse(DMSlider *slider, QEvent::Type type, double x, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(x, 5);
    QMouseEvent event(type, at, slider->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(slider, &event);
}

// One mouse notification: a press, a move with the buttons held, or a release.
struct MouseStep
{
    QEvent::Type type;
    Qt::MouseButton button;
    double x;
};

using Setter = std::function<void(DMSlider *)>;
using Reader = std::function<QString(DMSlider *)>;
} // namespace

Q_DECLARE_METATYPE(MouseStep)
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Reader)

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
        // The host hears of the new text first: before the handle moves and before Change.
        QString atNotice;
        connect(f.slider, &DMSlider::PropertyChanged, this, [&] {
            atNotice = QStringLiteral("%1, handle %2, %3 Change").arg(f.slider->valueText()).arg(f.slider->handleX()).arg(changes.size());
        });
        f.slider->setValue(value);
        QCOMPARE(atNotice, QStringLiteral("%1, handle 35, 0 Change").arg(stored));
        QCOMPARE(f.slider->valueText(), stored);
        QCOMPARE(changes, QList<double>{changed});
        QCOMPARE(notified.count(), 1);
        QCOMPARE(notified.first().first().toString(), QStringLiteral("Value"));
        // Change comes after the handle has moved.
        QCOMPARE(handleAtChange, roundToInt16(changed * 7));
    }

    void settersNotifyOnceThenRepaint_data()
    {
        QTest::addColumn<Setter>("set");
        QTest::addColumn<QString>("key");
        // Each stores a value that leaves the picture as it is, so only the handle moves.
        QTest::newRow("BackColor") << Setter([](DMSlider *s) { s->setBackColor(0x000000FF); }) << "BackColor";
        QTest::newRow("ForeColor") << Setter([](DMSlider *s) { s->setForeColor(0); }) << "ForeColor";
        QTest::newRow("Enabled") << Setter([](DMSlider *s) { s->setEnabledProperty(true); }) << "Enabled";
        QTest::newRow("Font") << Setter([](DMSlider *s) { s->setFontProperty(QFont(QStringLiteral("DejaVu Sans"))); }) << "Font";
        QTest::newRow("Border") << Setter([](DMSlider *s) { s->setBorder(false); }) << "Border";
        QTest::newRow("Caption") << Setter([](DMSlider *s) { s->setCaption(QString()); }) << "Caption";
        QTest::newRow("MaskPicture") << Setter([](DMSlider *s) { s->setMaskPicture(solid(9, 11, Qt::black)); })
                                     << "MaskPicture";
        QTest::newRow("Picture") << Setter([](DMSlider *s) { s->setPicture(QImage()); }) << "Picture";
        QTest::newRow("StrechPicture") << Setter([](DMSlider *s) { s->setStrechPicture(true); }) << "StrechPicture";
        QTest::newRow("Mask") << Setter([](DMSlider *s) { s->setMask(false); }) << "Mask";
        QTest::newRow("HPicture") << Setter([](DMSlider *s) { s->setHPicture(solid(9, 11, Qt::green)); })
                                  << "HPicture";
    }
    void settersNotifyOnceThenRepaint()
    {
        QFETCH(Setter, set);
        QFETCH(QString, key);
        // Under a decimal comma show puts the handle at 38 (37.5 to even) and UpdateSlider,
        // through number text, at 37: where the handle is tells whether it has run.
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        Fixture f(QSize(84, 11));
        QCOMPARE(drawnHandle(f.slider), QPoint(38, 0));
        QStringList notified;
        connect(f.slider, &DMSlider::PropertyChanged, this, [&](const QString &name) {
            notified.append(QStringLiteral("%1, handle %2 drawn at %3")
                                .arg(name).arg(f.slider->handleX()).arg(drawnHandle(f.slider).x()));
        });
        set(f.slider);
        QCOMPARE(notified.join(QStringLiteral("; ")), key + QStringLiteral(", handle 38 drawn at 38"));
        QCOMPARE(int(f.slider->handleX()), 37);
        QCOMPARE(drawnHandle(f.slider), QPoint(37, 0));
    }

    // Every setter stores its argument before it tells the host, so a host that reads
    // the property when told sees the new value.
    void settersStoreBeforeTheyNotify_data()
    {
        QTest::addColumn<Setter>("set");
        QTest::addColumn<Reader>("read");
        QTest::addColumn<QString>("expected");
        auto hex = [](quint32 v) { return QString::number(v, 16); };
        auto size = [](const QImage &i) { return QStringLiteral("%1x%2").arg(i.width()).arg(i.height()); };
        auto flag = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
        QTest::newRow("BackColor") << Setter([](DMSlider *s) { s->setBackColor(0x123456); })
                                   << Reader([=](DMSlider *s) { return hex(s->BackColor()); }) << "123456";
        QTest::newRow("ForeColor") << Setter([](DMSlider *s) { s->setForeColor(0x654321); })
                                   << Reader([=](DMSlider *s) { return hex(s->ForeColor()); }) << "654321";
        QTest::newRow("Enabled") << Setter([](DMSlider *s) { s->setEnabledProperty(false); })
                                 << Reader([=](DMSlider *s) { return flag(s->Enabled()); }) << "no";
        QTest::newRow("Font") << Setter([](DMSlider *s) { s->setFontProperty(QFont(QStringLiteral("DejaVu Serif"))); })
                              << Reader([](DMSlider *s) { return s->Font().family(); }) << "DejaVu Serif";
        QTest::newRow("Border") << Setter([](DMSlider *s) { s->setBorder(true); })
                                << Reader([=](DMSlider *s) { return flag(s->Border()); }) << "yes";
        QTest::newRow("Caption") << Setter([](DMSlider *s) { s->setCaption(QStringLiteral("New")); })
                                 << Reader([](DMSlider *s) { return s->Caption(); }) << "New";
        QTest::newRow("MaskPicture") << Setter([](DMSlider *s) { s->setMaskPicture(solid(3, 3, Qt::black)); })
                                     << Reader([=](DMSlider *s) { return size(s->MaskPicture()); }) << "3x3";
        QTest::newRow("Picture") << Setter([](DMSlider *s) { s->setPicture(solid(4, 4, Qt::blue)); })
                                 << Reader([=](DMSlider *s) { return size(s->Picture()); }) << "4x4";
        QTest::newRow("StrechPicture") << Setter([](DMSlider *s) { s->setStrechPicture(false); })
                                       << Reader([](DMSlider *s) { return s->stretchText(); }) << "False";
        QTest::newRow("Mask") << Setter([](DMSlider *s) { s->setMask(true); })
                              << Reader([](DMSlider *s) { return s->maskText(); }) << "True";
        QTest::newRow("HPicture") << Setter([](DMSlider *s) { s->setHPicture(solid(5, 5, Qt::green)); })
                                  << Reader([=](DMSlider *s) { return size(s->HPicture()); }) << "5x5";
        QTest::newRow("MaxValue") << Setter([](DMSlider *s) { s->setMaxValue(20); })
                                  << Reader([](DMSlider *s) { return s->maxText(); }) << "20";
    }
    void settersStoreBeforeTheyNotify()
    {
        QFETCH(Setter, set);
        QFETCH(Reader, read);
        QFETCH(QString, expected);
        Fixture f;
        QStringList seen;
        connect(f.slider, &DMSlider::PropertyChanged, this, [&] { seen.append(read(f.slider)); });
        set(f.slider);
        QCOMPARE(seen, QStringList{expected});
    }

    void maxValueSetter_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("handleX");
        QTest::newRow("maximum 20") << "C" << 79 << 20.0 << 3.5 << 18;
        // UpdateSlider would take the product through number text and drop the ,5.
        QTest::newRow("decimal comma keeps the fraction") << "de_DE" << 84 << 10.0 << 7.5 << 38;
        QTest::newRow("maximum 4, past the track's end") << "C" << 79 << 4.0 << 17.5 << 88;
    }
    void maxValueSetter()
    {
        QFETCH(QString, locale);
        QFETCH(int, width);
        QFETCH(double, max);
        QFETCH(double, ratio);
        QFETCH(int, handleX);
        QLocale::setDefault(QLocale(locale));
        Fixture f(QSize(width, 11));
        // A handle 5 high, loaded after the show: UpdateSlider would centre it at y 3.
        f.bag.WriteProperty(QStringLiteral("HPicture"), solid(9, 5, Qt::green));
        f.slider->ReadProperties(f.bag);
        const int before = f.slider->handleX();
        QSignalSpy changes(f.slider, &DMSlider::Change);
        QStringList notified;
        connect(f.slider, &DMSlider::PropertyChanged, this, [&](const QString &name) {
            notified.append(QStringLiteral("%1 %2, handle %3").arg(name, f.slider->maxText()).arg(f.slider->handleX()));
        });
        f.slider->setMaxValue(max);
        QCOMPARE(notified.join(QStringLiteral("; ")), QStringLiteral("MaxValue %1, handle %2").arg(numberText(max)).arg(before));
        QCOMPARE(f.slider->valueText(), QStringLiteral("5")); // not clamped to the new maximum
        QCOMPARE(changes.count(), 0);
        QCOMPARE(f.slider->pixelsPerUnit(), ratio);
        QCOMPARE(int(f.slider->handleX()), handleX);
        QCOMPARE(int(f.slider->handleY()), 0);
        // It repaints: the handle shows at its new place, or nowhere past the surface.
        QCOMPARE(drawnHandle(f.slider), handleX + 9 <= width ? QPoint(handleX, 0) : QPoint(-1, -1));
    }

    void maxValueOfZero()
    {
        Fixture f;
        QSignalSpy notified(f.slider, &DMSlider::PropertyChanged);
        QVERIFY_THROWS_EXCEPTION(DivisionByZeroError, f.slider->setMaxValue(0));
        QCOMPARE(f.slider->maxText(), QStringLiteral("0"));
        QCOMPARE(notified.count(), 1);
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
        slider->setFontProperty(font);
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
        slider->setEnabledProperty(false);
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
        source.setFontProperty(font);
        source.setBorder(true);
        source.setCaption(QStringLiteral("Size"));
        source.setPicture(solid(4, 4, Qt::blue));
        source.setMaxValue(20);
        source.setValue(7.5);
        source.setEnabledProperty(false);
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
        QTest::addColumn<QString>("max");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("changed");
        QTest::addColumn<int>("handleX");
        QTest::newRow("x 30") << "10" << 79 << 30.0 << "4" << 4.0 << 28;
        QTest::newRow("x 75") << "10" << 79 << 75.0 << "10" << 10.0 << 70;
        QTest::newRow("x 90 past the end") << "10" << 79 << 90.0 << "10" << 10.0 << 70;
        QTest::newRow("x -5 before the start") << "10" << 79 << -5.0 << "0" << 0.0 << 0;
        QTest::newRow("past the end takes the maximum's text") << "1e1" << 79 << 90.0 << "1e1" << 10.0 << 70;
        // Narrowed after the show, the ratio stays 7: 9 would put the handle at 63, its
        // right edge past the surface's 66.
        QTest::newRow("handle held at the narrowed track's end") << "10" << 66 << 65.0 << "9" << 9.0 << 57;
    }
    void mouse()
    {
        QFETCH(QString, max);
        QFETCH(int, width);
        QFETCH(double, x);
        QFETCH(QString, value);
        QFETCH(double, changed);
        QFETCH(int, handleX);
        Fixture f(QSize(79, 11), max);
        QCOMPARE(f.slider->pixelsPerUnit(), 7.0);
        f.slider->resize(width, 11);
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
        QCOMPARE(drawnHandle(f.slider), QPoint(handleX, 0));
        QCOMPARE(changes.count(), 4);
        QCOMPARE(changes.at(0).first().toDouble(), changed);
        QCOMPARE(changes.at(3).first().toDouble(), changed);
        QCOMPARE(notified.count(), 0);
    }

    void mouseEventOrder_data()
    {
        QTest::addColumn<QList<MouseStep>>("steps");
        QTest::addColumn<QStringList>("log");
        // The handle starts at 35 (value 5); "shown" is where it is drawn after each step.
        const MouseStep press{QEvent::MouseButtonPress, Qt::LeftButton, 30};
        const QStringList pressed = {"MouseDown 1 at 30", "Change 4, handle 35 drawn at 35", "shown at 28"};
        QTest::newRow("left press") << QList<MouseStep>{press} << pressed;
        QTest::newRow("drag") << QList<MouseStep>{press, {QEvent::MouseMove, Qt::NoButton, 75}}
                              << pressed + QStringList{"MouseMove 1 at 75", "Change 10, handle 28 drawn at 28",
                                                       "shown at 70"};
        QTest::newRow("left release inside")
            << QList<MouseStep>{press, {QEvent::MouseButtonRelease, Qt::LeftButton, 50}}
            << pressed + QStringList{"MouseUp 1 at 50", "Change 7, handle 28 drawn at 28",
                                     "Click, handle 49 drawn at 49", "shown at 49"};
        QTest::newRow("left release outside")
            << QList<MouseStep>{press, {QEvent::MouseButtonRelease, Qt::LeftButton, 100}}
            << pressed + QStringList{"MouseUp 1 at 100", "Change 10, handle 28 drawn at 28", "shown at 70"};
        QTest::newRow("right press and release")
            << QList<MouseStep>{{QEvent::MouseButtonPress, Qt::RightButton, 30},
                                {QEvent::MouseButtonRelease, Qt::RightButton, 30}}
            << QStringList{"MouseDown 2 at 30", "shown at 35", "MouseUp 2 at 30", "shown at 35"};
    }
    void mouseEventOrder()
    {
        QFETCH(QList<MouseStep>, steps);
        QFETCH(QStringList, log);
        Fixture f;
        QStringList seen;
        auto handle = [&] {
            return QStringLiteral("handle %1 drawn at %2").arg(f.slider->handleX()).arg(drawnHandle(f.slider).x());
        };
        auto mouse = [&seen](const char *name) {
            return [&seen, name](qint16 &button, qint16 &, float &x, float &) {
                seen.append(QStringLiteral("%1 %2 at %3").arg(QLatin1String(name)).arg(button).arg(x));
            };
        };
        connect(f.slider, &DMSlider::MouseDown, this, mouse("MouseDown"));
        connect(f.slider, &DMSlider::MouseMove, this, mouse("MouseMove"));
        connect(f.slider, &DMSlider::MouseUp, this, mouse("MouseUp"));
        connect(f.slider, &DMSlider::Change, this,
                [&](double v) { seen.append(QStringLiteral("Change %1, ").arg(v) + handle()); });
        connect(f.slider, &DMSlider::Click, this, [&] { seen.append(QStringLiteral("Click, ") + handle()); });
        for (const MouseStep &step : steps) {
            const Qt::MouseButtons held = step.type == QEvent::MouseButtonPress ? Qt::MouseButtons(step.button)
                                          : step.type == QEvent::MouseMove   ? Qt::MouseButtons(Qt::LeftButton)
                                                                             : Qt::MouseButtons(Qt::NoButton);
            sendMouse(f.slider, step.type, step.x, step.button, held);
            seen.append(QStringLiteral("shown at %1").arg(drawnHandle(f.slider).x()));
        }
        QCOMPARE(seen.join(QStringLiteral("; ")), log.join(QStringLiteral("; ")));
    }

    void mouseEventArguments_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("border");
        QTest::addColumn<QString>("event");
        const int press = QEvent::MouseButtonPress, move = QEvent::MouseMove, release = QEvent::MouseButtonRelease;
        QTest::newRow("left press") << press << int(Qt::LeftButton) << int(Qt::LeftButton) << 0 << false
                                    << "MouseDown 1 0 30 5";
        QTest::newRow("right press, Shift") << press << int(Qt::RightButton) << int(Qt::RightButton)
                                            << int(Qt::ShiftModifier) << false << "MouseDown 2 1 30 5";
        QTest::newRow("middle press, Ctrl") << press << int(Qt::MiddleButton) << int(Qt::MiddleButton)
                                            << int(Qt::ControlModifier) << false << "MouseDown 4 2 30 5";
        QTest::newRow("move, left and middle held, Alt")
            << move << int(Qt::NoButton) << int(Qt::LeftButton | Qt::MiddleButton) << int(Qt::AltModifier)
            << false << "MouseMove 5 4 30 5";
        QTest::newRow("move, right held, Shift+Ctrl+Alt")
            << move << int(Qt::NoButton) << int(Qt::RightButton)
            << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << false << "MouseMove 2 7 30 5";
        QTest::newRow("left release, Ctrl+Alt") << release << int(Qt::LeftButton) << int(Qt::NoButton)
                                                << int(Qt::ControlModifier | Qt::AltModifier) << false
                                                << "MouseUp 1 6 30 5";
        QTest::newRow("Meta counts for nothing") << press << int(Qt::LeftButton) << int(Qt::LeftButton)
                                                 << int(Qt::MetaModifier) << false << "MouseDown 1 0 30 5";
        QTest::newRow("inside a border") << press << int(Qt::LeftButton) << int(Qt::LeftButton) << 0 << true
                                         << "MouseDown 1 0 29 4";
    }
    void mouseEventArguments()
    {
        QFETCH(int, type);
        QFETCH(int, button);
        QFETCH(int, buttons);
        QFETCH(int, modifiers);
        QFETCH(bool, border);
        QFETCH(QString, event);
        Fixture f;
        f.slider->setBorder(border);
        QStringList seen;
        auto record = [&seen](const char *name) {
            return [&seen, name](qint16 &b, qint16 &s, float &x, float &y) {
                seen.append(QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(name)).arg(b).arg(s).arg(x).arg(y));
            };
        };
        connect(f.slider, &DMSlider::MouseDown, this, record("MouseDown"));
        connect(f.slider, &DMSlider::MouseMove, this, record("MouseMove"));
        connect(f.slider, &DMSlider::MouseUp, this, record("MouseUp"));
        sendMouse(f.slider, QEvent::Type(type), 30, Qt::MouseButton(button), Qt::MouseButtons(buttons),
                  Qt::KeyboardModifiers(modifiers));
        QCOMPARE(seen.join(QStringLiteral("; ")), event);
    }

    void disabledSliderIgnoresTheMouse()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        QStringList seen;
        connect(f.slider, &DMSlider::MouseDown, this, [&](qint16 &, qint16 &, float &, float &) { seen << "MouseDown"; });
        connect(f.slider, &DMSlider::MouseMove, this, [&](qint16 &, qint16 &, float &, float &) { seen << "MouseMove"; });
        connect(f.slider, &DMSlider::MouseUp, this, [&](qint16 &, qint16 &, float &, float &) { seen << "MouseUp"; });
        connect(f.slider, &DMSlider::Change, this, [&] { seen << "Change"; });
        connect(f.slider, &DMSlider::Click, this, [&] { seen << "Click"; });

        f.slider->setEnabledProperty(false);
        QTest::mousePress(f.slider, Qt::LeftButton, {}, QPoint(60, 5));
        QTest::mouseMove(f.slider, QPoint(20, 5));
        QTest::mouseRelease(f.slider, Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(seen.join(QStringLiteral(" ")), QString());
        QCOMPARE(f.slider->valueText(), QStringLiteral("5"));
        QCOMPARE(drawnHandle(f.slider), QPoint(35, 0));

        // The same clicks reach it once it is enabled again.
        f.slider->setEnabledProperty(true);
        QTest::mouseClick(f.slider, Qt::LeftButton, {}, QPoint(60, 5));
        QCOMPARE(seen.join(QStringLiteral(" ")), QStringLiteral("MouseDown Change MouseUp Change Click"));
        QCOMPARE(f.slider->valueText(), QStringLiteral("8"));
    }

    void drawingFont_data()
    {
        QTest::addColumn<QFont>("font");
        QFont every(QStringLiteral("Liberation Serif"));
        every.setPointSizeF(14.25);
        every.setBold(true);
        every.setItalic(true);
        every.setUnderline(true);
        every.setStrikeOut(true);
        QFont plain(QStringLiteral("DejaVu Sans"));
        plain.setPointSizeF(7.5);
        QTest::newRow("every attribute set") << every;
        QTest::newRow("none set") << plain;
    }
    void drawingFont()
    {
        QFETCH(QFont, font);
        Fixture f(QSize(200, 40));
        f.slider->setCaption(QStringLiteral("Wg"));
        f.slider->setFontProperty(font);
        const QFont drawn = f.slider->drawingFont();
        QCOMPARE(drawn.family(), font.family());
        QCOMPARE(drawn.pointSizeF(), font.pointSizeF());
        QCOMPARE(drawn.bold(), font.bold());
        QCOMPARE(drawn.italic(), font.italic());
        QCOMPARE(drawn.underline(), font.underline());
        QVERIFY2(!drawn.strikeOut(), "the caption is drawn struck through");

        // On the surface: the caption looks as it does in the same font without the strike.
        Fixture unstruck(QSize(200, 40));
        unstruck.slider->setCaption(QStringLiteral("Wg"));
        QFont withoutStrike = font;
        withoutStrike.setStrikeOut(false);
        unstruck.slider->setFontProperty(withoutStrike);
        QCOMPARE(f.slider->surface(), unstruck.slider->surface());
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
        slider->setFontProperty(font);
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

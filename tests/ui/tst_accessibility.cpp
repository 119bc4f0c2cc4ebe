// What assistive technologies read of the window, and the changes they are told of.
#include <DMSlider.h>
#include <Engine.h>
#include <VariantList.h>

#include <AccessibilityEvents.h>
#include <MainWindowFixture.h>
#include <UiTest.h>

#include <QAccessibleValueInterface>
#include <QMenuBar>
#include <QSignalSpy>

static QAccessibleInterface *accessibleOf(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible)
        qFatal("%s has no accessible interface", qPrintable(object->objectName()));
    return accessible;
}

// The whole text behind a text interface, or "<none>" when there is none.
static QString wholeText(QAccessibleInterface *accessible)
{
    QAccessibleTextInterface *text = accessible->textInterface();
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<none>");
}

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSettings(); }

    void everyControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("description");
        const QString none = QStringLiteral("<none>");
        auto row = [](const char *control, QAccessible::Role role) -> QTestData & {
            return QTest::newRow(control) << QString::fromLatin1(control) << int(role);
        };
        row("lblNormal", QAccessible::StaticText) << "Normal Nick" << "" << none << "";
        row("txtNormal", QAccessible::EditableText) << "Normal Nick" << "" << "" << "";
        row("Label1", QAccessible::StaticText) << "Before-After Characters" << "" << none << "";
        row("optOptions(0)", QAccessible::RadioButton) << "Randomize Weird Characters" << "" << none << "";
        row("lblOptions(0)", QAccessible::StaticText) << "# Weird Characters" << "" << none << "";
        row("sldNum", QAccessible::Slider) << "# Weird Characters" << "5" << none << "";
        // The number beside the slider reads as the number.
        row("lblOptions(1)", QAccessible::StaticText) << "5" << "" << none << "# Weird Characters";
        row("optOptions(1)", QAccessible::RadioButton) << "Pre-Defined Weird Characters" << "" << none << "";
        row("lblOptions(2)", QAccessible::StaticText) << "Left :" << "" << none << "";
        row("txtLeft", QAccessible::EditableText) << "Left" << "" << "" << "";
        row("lblOptions(3)", QAccessible::StaticText) << "Right :" << "" << none << "";
        row("txtRight", QAccessible::EditableText) << "Right" << "" << "" << "";
        row("cmdMove", QAccessible::Button) << "Complete the pair" << "" << none
                                            << "Complete the pair, or make a new random pair";
        row("cmdGenerate", QAccessible::Button) << "Generate" << "" << none << "";
        row("txtNumber", QAccessible::EditableText) << "Number of variants" << "10" << "10" << "";
        row("Label2", QAccessible::StaticText) << "Modified Nick" << "" << none << "";
        row("lvModified", QAccessible::List) << "Modified Nick" << "Modified Nick" << none << ""; // Qt's lists repeat their name
        // Nothing previewed yet: the preview reads as empty, described as the preview.
        row("lblPreview", QAccessible::StaticText) << "" << "" << none << "Preview";
        row("panel1", QAccessible::StaticText) << "This is the first time you open Zorbel2, enjoy!" << "" << none << "";
        row("panel2", QAccessible::StaticText) << "" << "" << none << "";
    }
    void everyControl()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, text);
        QFETCH(QString, description);
        MainWindowFixture f;
        f.showAndWait();
        QAccessibleInterface *accessible = accessibleOf(f.control<QWidget>(qPrintable(control)));
        QCOMPARE(int(accessible->role()), role);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Value), value);
        QCOMPARE(wholeText(accessible), text);
        QCOMPARE(accessible->text(QAccessible::Description), description);
        QVERIFY(!accessible->state().invisible);
    }

    void menusCarryTheirCaptions()
    {
        MainWindowFixture f;
        QAccessibleInterface *bar = accessibleOf(f.window->menuBar());
        QCOMPARE(bar->role(), QAccessible::MenuBar);
        QStringList names;
        for (int i = 0; i < bar->childCount(); ++i)
            names.append(bar->child(i)->text(QAccessible::Name));
        QCOMPARE(names, (QStringList{"File", "Edit", "Style", "Target", "About"}));
    }

    void itemsCarryTheirNotes_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::newRow("plain") << "<(nick)>";
        QTest::newRow("a soft hyphen") << "ni\u00ADck";
        QTest::newRow("outside Windows-1252") << "\u2605nick\u2605";
        QTest::newRow("an ampersand and markup") << "a&b <b>c</b>";
    }
    void itemsCarryTheirNotes()
    {
        QFETCH(QString, variant);
        MainWindowFixture f;
        auto *list = qobject_cast<VariantList *>(f.lvModified());
        QVERIFY(list);
        list->addVariant(QStringLiteral("first"));
        list->addVariant(variant);
        QAccessibleInterface *item = accessibleOf(list)->child(1);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), variant);
        QCOMPARE(item->text(QAccessible::Description), variantNote(variant));
        QCOMPARE(list->item(1)->toolTip(), variantNote(variant)); // one note, two readers
    }

    // A note is made when a reader first asks for it, once, and never while the list fills.
    void notesAreMadeWhenAskedFor()
    {
        MainWindowFixture f;
        auto *list = qobject_cast<VariantList *>(f.lvModified());
        QVERIFY(list);
        auto notes = std::make_shared<VariantNotes>();
        int made = 0;
        notes->addSection([&made](const QString &variant) {
            ++made;
            return QStringLiteral("More about ") + variant;
        });
        for (const char *variant : {"one", "two", "three"})
            list->addVariant(QString::fromLatin1(variant), notes);
        QCOMPARE(made, 0);
        QCOMPARE(accessibleOf(list)->child(1)->text(QAccessible::Description),
                 variantNote(QStringLiteral("two")) + QStringLiteral("\nMore about two"));
        QCOMPARE(made, 1);
        QCOMPARE(list->item(1)->toolTip(), variantNote(QStringLiteral("two")) + QStringLiteral("\nMore about two"));
        QCOMPARE(made, 1); // kept, not made again
    }

    // The texts that change as the user works are told: the preview, the number beside
    // the slider, the slider's value, the result count, the typed nick.
    void changesAreTold()
    {
        MainWindowFixture f;
        f.showAndWait();
        AccessibilityEvents events;
        QAccessibleInterface *preview = accessibleOf(f.lblPreview());

        f.sldNum()->setFocus();
        QTest::keyClick(f.sldNum(), Qt::Key_Right);
        QCOMPARE(events.values(f.sldNum()), QVariantList{6.0});
        QCOMPARE(events.count(f.lblOptions1(), QAccessible::NameChanged), 1);
        QCOMPARE(accessibleOf(f.lblOptions1())->text(QAccessible::Name), QStringLiteral("6"));

        QTest::keyClicks(f.txtNormal(), QStringLiteral("ab"));
        QCOMPARE(events.count(f.txtNormal(), QAccessible::TextInserted), 2);

        f.generate(QStringLiteral("told"), 3);
        QCOMPARE(events.count(f.panel(2), QAccessible::NameChanged), 1);
        QCOMPARE(accessibleOf(f.panel(2))->text(QAccessible::Name), QStringLiteral("Showing 3 result."));
        QCOMPARE(events.count(f.lblPreview(), QAccessible::NameChanged), 0);

        QListWidget *list = f.lvModified();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(events.count(f.lblPreview(), QAccessible::NameChanged), 1);
        QCOMPARE(preview->text(QAccessible::Name), list->item(0)->text());
        QCOMPARE(preview->text(QAccessible::Description), QStringLiteral("Preview"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(events.count(f.lblPreview(), QAccessible::NameChanged), 2);
        QCOMPARE(preview->text(QAccessible::Name), list->item(1)->text());

        // A new list leaves the preview, and tells nothing of it.
        f.generate(QStringLiteral("again"), 3);
        QCOMPARE(events.count(f.lblPreview(), QAccessible::NameChanged), 2);
        QCOMPARE(preview->text(QAccessible::Name), f.lblPreview()->text());
    }

    void sliderReportsItselfAsASlider()
    {
        MainWindowFixture f;
        f.showAndWait();
        DMSlider *slider = f.sldNum();
        QAccessibleInterface *accessible = accessibleOf(slider);
        QAccessibleValueInterface *value = accessible->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toDouble(), 5.0);
        QCOMPARE(value->minimumValue().toDouble(), 0.0);
        QCOMPARE(value->maximumValue().toDouble(), 10.0);
        QCOMPARE(value->minimumStepSize().toDouble(), 1.0);

        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(value->currentValue().toDouble(), 4.0);
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(1 + 14, 5));
        QCOMPARE(value->currentValue().toDouble(), 2.0);

        slider->setMaxValue(20);
        QCOMPARE(value->maximumValue().toDouble(), 20.0);
    }

    // A value set through the accessibility interface is taken as the keys take theirs.
    void sliderTakesAWholeValue_data()
    {
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QVariantList>("told");
        QTest::newRow("whole") << QVariant(8.0) << "8" << QVariantList{8.0};
        QTest::newRow("a fraction up") << QVariant(7.6) << "8" << QVariantList{8.0};
        QTest::newRow("a fraction down") << QVariant(7.4) << "7" << QVariantList{7.0};
        QTest::newRow("a half") << QVariant(6.5) << "7" << QVariantList{7.0};
        QTest::newRow("an integer") << QVariant(3) << "3" << QVariantList{3.0};
        QTest::newRow("a number text") << QVariant(QStringLiteral("9")) << "9" << QVariantList{9.0};
        QTest::newRow("below 0") << QVariant(-3.2) << "0" << QVariantList{0.0};
        QTest::newRow("beyond the maximum") << QVariant(42.0) << "10" << QVariantList{10.0};
        QTest::newRow("infinity") << QVariant(qInf()) << "10" << QVariantList{10.0};
        QTest::newRow("minus infinity") << QVariant(-qInf()) << "0" << QVariantList{0.0};
        QTest::newRow("the value it has") << QVariant(5.2) << "5" << QVariantList{};
        QTest::newRow("not a number") << QVariant(qQNaN()) << "5" << QVariantList{};
        QTest::newRow("a text") << QVariant(QStringLiteral("many")) << "5" << QVariantList{};
    }
    void sliderTakesAWholeValue()
    {
        QFETCH(QVariant, given);
        QFETCH(QString, value);
        QFETCH(QVariantList, told);
        MainWindowFixture f;
        f.showAndWait();
        DMSlider *slider = f.sldNum();
        AccessibilityEvents events;
        QSignalSpy changes(slider, &DMSlider::Change);
        QSignalSpy stored(slider, &DMSlider::PropertyChanged);
        accessibleOf(slider)->valueInterface()->setCurrentValue(given);
        QCOMPARE(slider->valueText(), value);
        QCOMPARE(f.lblOptions1()->text(), value);
        QCOMPARE(events.values(slider), told);
        QCOMPARE(stored.count(), 0); // the user's choice, like a key: no property notice
        const bool taken = value != QLatin1String("5") || !told.isEmpty() || given.toDouble() == 5.2;
        QCOMPARE(changes.count(), taken ? 1 : 0);
        QCOMPARE(int(slider->handleX()), qRound(value.toDouble() * 7));
    }
};

ZORBEL2_UI_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

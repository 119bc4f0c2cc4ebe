// What the files, the settings and the user can throw at the program: nothing crashes,
// hangs or loses data.
#include <Engine.h>
#include <Platform.h>
#include <VariantList.h>

#include <FileFixture.h>
#include <MainWindowFixture.h>
#include <UiTest.h>

#include <QClipboard>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTextLayout>

class TestBadInput : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void init() { resetSettings({{"NumTimes", "1"}, {"NumGenerated", "0"}}); }

    void letterFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("firstLength");
        QByteArray noise(64 * 1024, Qt::Uninitialized);
        QRandomGenerator rng(7);
        for (char &b : noise)
            b = char(rng.bounded(256));
        const int noiseLines = int(qMin<qsizetype>(26, noise.split('\r').size()));
        QTest::newRow("binary noise") << noise << noiseLines << -1;
        QTest::newRow("a single 1 MB line") << QByteArray(1 << 20, 'x') << 1 << (1 << 20);
        QByteArray many;
        for (int i = 0; i < 100000; ++i)
            many += "a b \r\n";
        QTest::newRow("100,000 lines") << many << 26 << 4;
        QTest::newRow("only lone CRs") << QByteArray(40, '\r') << 26 << 0;
        // No CR at all: a file written on Unix, whose LFs end lines.
        QTest::newRow("only lone LFs") << QByteArray(40, '\n') << 26 << 0;
        QTest::newRow("lone LFs and one CR") << QByteArray(40, '\n') + '\r' << 1 << 40;
    }
    void letterFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, filled);
        QFETCH(int, firstLength);
        const QString path = m_dir.filePath(QStringLiteral("letters"));
        writeFile(path, bytes);
        LetterTable table;
        loadLetterTable(table, path);
        int lines = 0;
        for (int n = 0; n < LetterTable::SlotCount; ++n)
            lines += table.slot(n).isEmpty() ? 0 : 1;
        if (firstLength >= 0)
            QCOMPARE(table.slot(0).size(), firstLength);
        if (firstLength != 0)
            QVERIFY(lines <= filled);
        // Whatever the table holds, a letter becomes one of its look-alikes (or stays).
        ClockRandom random;
        const QString modified = ModifyLetter(QStringLiteral("a"), table, random);
        QVERIFY(table.pieces(0).contains(modified) || modified == QLatin1String("a"));
        QCOMPARE(ModifyNick(QStringLiteral("1 2!"), table, random), QStringLiteral("1 2!"));
    }

    void settings_data()
    {
        QTest::addColumn<QString>("numTimes");
        QTest::addColumn<QString>("numGenerated");
        QTest::addColumn<QString>("timesAfter");
        QTest::addColumn<QString>("generatedAfter");
        QTest::newRow("fraction") << "41.5" << "0" << "43" << "10";
        // A count that cannot be used is left as it is; the window opens all the same.
        QTest::newRow("blanks only") << "   " << "0" << "   " << "10";
        QTest::newRow("huge number") << "1e300" << "0" << "1e300" << "10";
        QTest::newRow("NumGenerated letters") << "1" << "many" << "2" << "10";
        QTest::newRow("NumGenerated huge") << "1" << "1e300" << "2" << "10";
        QTest::newRow("NumGenerated list") << "1" << "1, 2" << "2" << "10";
    }
    void settings()
    {
        QFETCH(QString, numTimes);
        QFETCH(QString, numGenerated);
        QFETCH(QString, timesAfter);
        QFETCH(QString, generatedAfter);
        resetSettings({{"NumTimes", numTimes}, {"NumGenerated", numGenerated}});
        MainWindowFixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Zorbel2 v.2.0.13 by Quenfrey's Software"));
        QCOMPARE(storedSetting("NumTimes"), timesAfter);
        f.generate(QStringLiteral("nick"), 10);
        QCOMPARE(f.lvModified()->count(), 10);
        QCOMPARE(storedSetting("NumGenerated"), generatedAfter);
    }

    void unwritableStoreKeepsTheList()
    {
        MainWindowFixture f;
        BlockedSettingsStore blocked;
        const QString before = f.panel(1)->text();
        f.generate(QStringLiteral("nick"), 5);
        QCOMPARE(f.lvModified()->count(), 5);
        QCOMPARE(f.panel(1)->text(), before);
        QCOMPARE(f.panel(2)->text(), QStringLiteral("Showing 5 result."));
    }

    void nicks_data()
    {
        QTest::addColumn<QString>("nick");
        QTest::newRow("100,000 characters") << QString(100000, u'n');
        QTest::newRow("emoji") << QStringLiteral("\U0001F600ab\U0001F680");
        QTest::newRow("combining marks") << QStringLiteral("e\u0301a\u0308");
        QTest::newRow("right-to-left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD abc");
        QTest::newRow("control characters") << QStringLiteral("a\u0001b\u007F\u0085");
    }
    void nicks()
    {
        QFETCH(QString, nick);
        MainWindowFixture f;
        f.optOptions(1)->click();
        f.txtLeft()->setText(nick.left(50));
        f.cmdMove()->click(); // mirror the left into the empty right
        QCOMPARE(f.txtRight()->text(), MirrorWeird(f.txtLeft()->text()));
        f.generate(nick, 2);
        QCOMPARE(f.lvModified()->count(), 2);
        const QString item = f.items().first();
        QVERIFY(item.startsWith(f.txtLeft()->text()));
        QVERIFY(item.endsWith(f.txtRight()->text()));
        QVERIFY(!f.lvModified()->item(0)->toolTip().isEmpty());
    }

    void pastedFourDigits()
    {
        MainWindowFixture f;
        QGuiApplication::clipboard()->setText(QStringLiteral("1234"));
        f.txtNumber()->clear();
        f.txtNumber()->paste();
        QCOMPARE(f.txtNumber()->text(), QStringLiteral("123"));
        QCOMPARE(int(f.window->generateCount()), 123);
    }

    void brokenSliderSets_data()
    {
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("flags");
        QTest::newRow("maximum 0") << "0" << "5" << "False";
        QTest::newRow("negative maximum") << "-10" << "5" << "False";
        QTest::newRow("maximum of text") << "ten" << "5" << "False";
        QTest::newRow("value of text") << "10" << "five" << "False";
        QTest::newRow("flags that are not flags") << "10" << "5" << "sure";
        QTest::newRow("huge value") << "1e30" << "1e30" << "False";
    }
    void brokenSliderSets()
    {
        QFETCH(QString, max);
        QFETCH(QString, value);
        QFETCH(QString, flags);
        QWidget host;
        auto *slider = new DMSlider(&host);
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("MaxValue"), max);
        bag.WriteProperty(QStringLiteral("Value"), value);
        bag.WriteProperty(QStringLiteral("Mask"), flags);
        bag.WriteProperty(QStringLiteral("StrechPicture"), flags);
        slider->ReadProperties(bag);
        slider->setGeometry(0, 0, 79, 11);
        host.show(); // show, resize and the mouse catch their own failures
        slider->resize(90, 11);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(30, 5), slider->mapToGlobal(QPointF(30, 5)), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(slider, &event);
        }
        QCOMPARE(slider->surface().size(), QSize(90, 11));
        QVERIFY(qIsFinite(slider->pixelsPerUnit()));
    }

    void variantNotes_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("note");
        QTest::newRow("plain") << "(nick)" << "6 characters";
        QTest::newRow("one") << "x" << "1 character";
        QTest::newRow("emoji counts once") << "a\U0001F600" << "2 characters\nHolds characters outside Windows-1252: older programs may show them as \"?\".";
        QTest::newRow("soft hyphen") << "a\u00ADb" << "3 characters\nHolds a soft hyphen: many platforms hide or reject these.";
        QTest::newRow("zero width and control")
            << "a\u200Bb\u0007" << "4 characters\nHolds zero-width characters, control characters: many platforms hide or reject these.\nHolds characters outside Windows-1252: older programs may show them as \"?\".";
    }
    void variantNotes()
    {
        QFETCH(QString, variant);
        QFETCH(QString, note);
        QCOMPARE(variantNote(variant), note);
    }

    // A nick that turns the direction of text turns nothing of the note beyond its own
    // text: every other line of the note still runs left to right as it is drawn.
    void noteOfADirectionOverride()
    {
        MainWindowFixture f;
        f.generate(QStringLiteral("Ni\u202Eck"), 1);
        const QString note = f.lvModified()->item(0)->toolTip();
        QVERIFY2(note.contains(QStringLiteral("Fits")), qPrintable(note));
        // Laid out as a tooltip lays out plain text: the lines of one paragraph.
        QString text = note;
        text.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(text, f.lvModified()->font());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(100000);
        layout.endLayout();
        const QStringList lines = note.split(u'\n');
        qsizetype start = 0;
        for (const QString &line : lines) {
            if (!line.startsWith(QLatin1String("Reads as")) && line.size() > 1) {
                const QTextLine drawn = layout.lineForTextPosition(int(start));
                QVERIFY2(drawn.cursorToX(int(start)) < drawn.cursorToX(int(start + 1)),
                         qPrintable(QStringLiteral("drawn right to left: \"%1\"").arg(line)));
            }
            start += line.size() + 1;
        }
    }

    // A very long nick's note stays within a note's width; the variant stays whole.
    void noteOfAVeryLongNick()
    {
        MainWindowFixture f;
        const QString nick(5000, u'n');
        f.generate(nick, 1);
        const QString variant = f.lvModified()->item(0)->text();
        QVERIFY(variant.size() >= 5000);
        const QStringList lines = f.lvModified()->item(0)->toolTip().split(u'\n');
        for (const QString &line : lines)
            QVERIFY2(graphemeCount(line) <= 91, qPrintable(QStringLiteral("a line of %1 characters").arg(line.size())));
        f.lvModified()->setCurrentRow(0);
        f.action("mnuCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), variant);
    }
};

ZORBEL2_UI_TEST_MAIN(TestBadInput)
#include "tst_badinput.moc"

#include <Engine.h>

#include <ScriptedRandom.h>

#include <QTest>

namespace {
// A table whose slot for A/a holds "line" and every other slot its own upper-case letter.
LetterTable tableWith(const QString &aLine)
{
    LetterTable table;
    for (int n = 0; n < LetterTable::SlotCount; ++n)
        table.store(n, QString(QChar(u'A' + n)) + QStringLiteral("1 ") + QChar(u'A' + n) + u'2');
    table.store(0, aLine);
    return table;
}
} // namespace

class TestNickTransform : public QObject
{
    Q_OBJECT

private slots:
    void pick_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("draw");
        QTest::addColumn<QString>("expected");
        QTest::newRow("draw 0 gives the first") << "1 2 3 4 5" << 0.0 << "1";
        QTest::newRow("0.99 of five gives the fourth") << "1 2 3 4 5" << 0.99 << "4";
        QTest::newRow("one look-alike") << "@@" << 0.99 << "@@";
        QTest::newRow("two: always the first") << "4 @" << 0.99 << "4";
        QTest::newRow("three: second at 0.5") << "x y z" << 0.5 << "y";
        QTest::newRow("trailing space: last real one") << "x y z " << 0.99 << "z";
        QTest::newRow("empty piece vanishes") << "x  y" << 0.5 << "";
        QTest::newRow("several characters") << "/-\\ |<" << 0.0 << "/-\\";
        QTest::newRow("empty slot: letter stays") << "" << 0.5 << "a";
    }
    void pick()
    {
        QFETCH(QString, line);
        QFETCH(double, draw);
        QFETCH(QString, expected);
        const LetterTable table = tableWith(line);
        ScriptedRandom random({draw});
        QCOMPARE(ModifyLetter(QStringLiteral("a"), table, random), expected);
        QCOMPARE(random.calls, QStringLiteral("RD"));
    }

    void nick_data()
    {
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("calls");
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("non-letters untouched")
            << "09 _-!\u00E9\u00C4[`{@" << "09 _-!\u00E9\u00C4[`{@" << "";
        QTest::newRow("both cases share a slot") << "aA" << "44" << "RDRD";
        QTest::newRow("letters in place") << "1a2b" << "14" "2B1" << "RDRD";
        QTest::newRow("Z and z") << "Zz" << "Z1Z1" << "RDRD";
        QTest::newRow("outside the BMP") << "\U0001F600a" << "\U0001F6004" << "RD";
    }
    void nick()
    {
        QFETCH(QString, nick);
        QFETCH(QString, expected);
        QFETCH(QString, calls);
        const LetterTable table = tableWith(QStringLiteral("4 @ "));
        ScriptedRandom random({0.0});
        QCOMPARE(ModifyNick(nick, table, random), expected);
        QCOMPARE(random.calls, calls);
    }

    // A style's table (UTF-8) with lines for some digits: a digit with a line picks from
    // it, one without stays, drawing nothing. A Windows-1252 table, Classic's, has none.
    void digits_data()
    {
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("calls");
        QTest::newRow("digits with lines") << true << "a12" << "4\U0001D7CF\u2461" << "RDRDRD";
        QTest::newRow("a digit without a line") << true << "3a0" << "34\u24EA" << "RDRD";
        QTest::newRow("Windows-1252 table: digits stay") << false << "a123" << "4123" << "RD";
    }
    void digits()
    {
        QFETCH(bool, utf8);
        QFETCH(QString, nick);
        QFETCH(QString, expected);
        QFETCH(QString, calls);
        LetterTable table = tableWith(QStringLiteral("4 @ "));
        table.setUtf8(utf8);
        if (utf8) {
            table.storeDigit(0, QStringLiteral("\u24EA "));
            table.storeDigit(1, QStringLiteral("\U0001D7CF "));
            table.storeDigit(2, QStringLiteral("\u2461 \u2777 "));
        }
        ScriptedRandom random({0.0});
        QCOMPARE(ModifyNick(nick, table, random), expected);
        QCOMPARE(random.calls, calls);
    }

    // With a style (a UTF-8 table) a letter with diacritics becomes its base letter's
    // look-alike followed by the marks, precomposed or not; with a Windows-1252 table,
    // or one that keeps accented letters as typed, it stays as it is, drawing nothing.
    void accentedLetters_data()
    {
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<bool>("asTyped");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("calls");
        QTest::newRow("precomposed") << true << false << "Zo\u00EB_\u00DCnal" << "zO\u0435\u0308_\u00B5\u0308N/-\\L"
                                     << "RDRDRDRDRDRDRD";
        QTest::newRow("decomposed") << true << false << "e\u0308" << "\u0435\u0308" << "RD";
        QTest::newRow("two marks, one decomposes in two steps") << true << false << "\u01D6" << "U\u0308\u0304" << "RD";
        QTest::newRow("several characters: the marks after them") << true << false << "\u00E0" << "/-\\\u0300" << "RD";
        QTest::newRow("a Greek letter with its accent stays") << true << false << "\u03AC" << "\u03AC" << "";
        QTest::newRow("no canonical decomposition: stays") << true << false << "\u00F8\u0142\uFB01" << "\u00F8\u0142\uFB01" << "";
        QTest::newRow("Windows-1252 table: stays") << false << false << "\u00EB\u00DC" << "\u00EB\u00DC" << "";
        QTest::newRow("as typed: precomposed") << true << true << "Zo\u00EB" << "zO\u00EB" << "RDRD";
        QTest::newRow("as typed: decomposed") << true << true << "e\u0308x" << "e\u0308X" << "RD";
        QTest::newRow("as typed: a mark alone") << true << true << "\u0308a" << "\u0308/-\\" << "RD";
    }
    void accentedLetters()
    {
        QFETCH(bool, utf8);
        QFETCH(bool, asTyped);
        QFETCH(QString, nick);
        QFETCH(QString, expected);
        QFETCH(QString, calls);
        // Every letter becomes its other case, but for a few that show which line served.
        LetterTable table;
        for (int n = 0; n < LetterTable::SlotCount; ++n) {
            table.store(n, QString(QChar(u'a' + n)) + u' ');
            table.storeSmall(n, QString(QChar(u'A' + n)) + u' ');
        }
        table.storeSmall(0, QStringLiteral("/-\\ "));
        table.storeSmall(4, QStringLiteral("\u0435 ")); // Cyrillic ie for e
        table.store(20, QStringLiteral("\u00B5 ")); // micro sign for capital U
        table.storeSmall(20, QStringLiteral("U "));
        table.setUtf8(utf8);
        table.setAccentsAsTyped(asTyped);
        ScriptedRandom random({0.0});
        QCOMPARE(ModifyNick(nick, table, random), expected);
        QCOMPARE(random.calls, calls);
        if (nick.size() == 1) {
            ScriptedRandom again({0.0});
            QCOMPARE(ModifyLetter(nick, table, again), expected);
        }
    }

    // A right-to-left table writes the nick backwards: each character with its marks
    // moves whole, and the picks are made in the nick's own order.
    void rightToLeft_data()
    {
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letters, picks in the nick's order") << "abc" << QList<double>{0.0, 0.5, 0.0} << "c/4";
        QTest::newRow("other characters too") << "a1_!" << QList<double>{0.0} << "!_14";
        QTest::newRow("accents stay on their letters")
            << "\u00EBe\u0301a" << QList<double>{0.0} << "4e\u0301e\u0308";
        QTest::newRow("a look-alike of several characters stays in order")
            << "ab" << QList<double>{0.5} << "//-\\";
        QTest::newRow("astral characters, a flag and a joined emoji stay whole")
            << "\U0001F1F8\U0001F1EAa\U0001F469\u200D\U0001F4BBb"
            << QList<double>{0.0} << "b\U0001F469\u200D\U0001F4BB4\U0001F1F8\U0001F1EA";
        QTest::newRow("astral characters beside an Indic letter stay whole")
            << "\U0001F600\U0001F600\u0915a" << QList<double>{0.0} << "4\u0915\U0001F600\U0001F600";
        QTest::newRow("empty") << "" << QList<double>{0.0} << "";
    }
    void rightToLeft()
    {
        QFETCH(QString, nick);
        QFETCH(QList<double>, draws);
        QFETCH(QString, expected);
        LetterTable table;
        for (int n = 0; n < LetterTable::SlotCount; ++n)
            table.store(n, QString(QChar(u'a' + n)) + u' ');
        table.store(0, QStringLiteral("4 /-\\ "));
        table.store(1, QStringLiteral("b / "));
        table.store(4, QStringLiteral("e "));
        table.setUtf8(true);
        table.setRightToLeft(true);
        ScriptedRandom random(draws);
        QCOMPARE(ModifyNick(nick, table, random), expected);
    }

    void programInstancesAreUsed()
    {
        ScriptedRandom random({0.0});
        ProgramRandomGuard guard(random);
        programLetterTable().store(1, QStringLiteral("8 |3 "));
        QCOMPARE(ModifyNick(QStringLiteral("b!")), QStringLiteral("8!"));
        QCOMPARE(ModifyLetter(QStringLiteral("B")), QStringLiteral("8"));
        QCOMPARE(random.calls, QStringLiteral("RDRD"));
        programLetterTable().store(1, QString());
    }

    void reseedFoldsTheReadingIntoTheState()
    {
        // A clock that stands still, as it does for thousands of reseeds within a tick.
        quint64 reading = 1234567;
        const auto draws = [](ClockRandom &random) {
            QList<double> sequence;
            for (int i = 0; i < 4; ++i)
                sequence.append(random.NextRandom());
            return sequence;
        };
        ClockRandom reseeded([&] { return reading; });
        ClockRandom plain([&] { return reading; });
        QCOMPARE(draws(reseeded), draws(plain)); // the same start, for the checks below

        reseeded.ReseedRandom();
        const QList<double> first = draws(reseeded);
        QVERIFY2(first != draws(plain), "a reseed left the sequence as it was");
        reseeded.ReseedRandom();
        QVERIFY2(draws(reseeded) != first, "a second reseed at the same reading restarted the sequence");

        // The reading itself goes in: two equal generators part at different readings.
        ClockRandom early([&] { return reading; });
        ClockRandom late([&] { return reading; });
        reading = 1;
        early.ReseedRandom();
        reading = 2;
        late.ReseedRandom();
        QVERIFY2(draws(early) != draws(late), "the reseed ignored the clock reading");
    }

    void clockGeneratorSpreadsPicks()
    {
        // Thousands of reseeds within a few clock ticks must still vary the picks:
        // first and second each about half of the time, the third never.
        const LetterTable table = tableWith(QStringLiteral("x y z"));
        ClockRandom random;
        const QString modified = ModifyNick(QString(20000, u'a'), table, random);
        QCOMPARE(modified.size(), 20000);
        const auto xs = modified.count(u'x');
        QVERIFY2(xs > 8000 && xs < 12000, qPrintable(QString::number(xs)));
        QCOMPARE(modified.count(u'z'), 0);
    }

    void clockGeneratorStaysInRange()
    {
        ClockRandom random;
        double lowest = 1.0, highest = 0.0;
        for (int i = 0; i < 100000; ++i) {
            random.ReseedRandom();
            const double r = random.NextRandom();
            QVERIFY(r >= 0.0 && r < 1.0);
            lowest = qMin(lowest, r);
            highest = qMax(highest, r);
        }
        QVERIFY(lowest < 0.01 && highest > 0.99);
    }
};

QTEST_GUILESS_MAIN(TestNickTransform)
#include "tst_nicktransform.moc"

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

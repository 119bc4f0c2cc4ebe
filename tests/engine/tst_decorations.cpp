#include <Engine.h>

#include <ScriptedRandom.h>

#include <QTest>

class TestDecorations : public QObject
{
    Q_OBJECT

private slots:
    void alphabet()
    {
        const QString set = QString::fromUtf16(WeirdCharSet.data(), WeirdCharSet.size());
        QCOMPARE(set, QStringLiteral("()[]{}<>/\\\u00AB\u00BB`\u00B4+\"*',-.:;=^_~\u00A6\u00A8\u00AD\u00AF\u00B7"));
        QString pairs;
        for (const MirrorPair &pair : MirrorPairs)
            pairs += QChar(pair.first) + QString(QChar(pair.second));
        QCOMPARE(pairs, set.left(14));
    }

    void draws_data()
    {
        QTest::addColumn<int>("randomCount");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("calls");
        QTest::newRow("length draw 0 gives one") << 1 << 7 << QList<double>{0.0, 0.0} << "(" << "RDD";
        QTest::newRow("length draw 0.95 gives ten")
            << 1 << 0 << QList<double>{0.95, 0.0} << QString(10, u'(') << "RDDDDDDDDDDD";
        QTest::newRow("characters 0, 0.5, 0.99")
            << 0 << 3 << QList<double>{0.0, 0.5, 0.99} << "(*\u00B7" << "RDDD";
        QTest::newRow("count 0") << 0 << 0 << QList<double>{0.5} << "" << "R";
        QTest::newRow("negative count") << 0 << -4 << QList<double>{0.5} << "" << "R";
        QTest::newRow("randomCount 2 uses count") << 2 << 2 << QList<double>{0.5} << "**" << "RDD";
    }
    void draws()
    {
        QFETCH(int, randomCount);
        QFETCH(int, count);
        QFETCH(QList<double>, draws);
        QFETCH(QString, expected);
        QFETCH(QString, calls);
        ScriptedRandom random(draws);
        QCOMPARE(RandomWeirdChars(quint8(randomCount), qint16(count), random), expected);
        QCOMPARE(random.calls, calls);
    }

    void lengths()
    {
        ClockRandom random;
        QSet<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const QString random1 = RandomWeirdChars(1, 25, random);
            QVERIFY(random1.size() >= 1 && random1.size() <= 10);
            seen.insert(int(random1.size()));
            const QString fixed = RandomWeirdChars(0, 7, random);
            QCOMPARE(fixed.size(), 7);
            for (const QChar c : random1 + fixed)
                QVERIFY(std::find(WeirdCharSet.begin(), WeirdCharSet.end(), c.unicode()) != WeirdCharSet.end());
            QCOMPARE(MirrorWeird(fixed).size(), fixed.size());
        }
        QCOMPARE(seen.size(), 10);
    }

    void mirror_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("guillemet, hyphen, parenthesis") << "\u00AB-(" << ")-\u00BB";
        QTest::newRow("pair stays in order") << "()" << "()";
        QTest::newRow("letters only move") << "ab" << "ba";
        QTest::newRow("every pair") << "([{</\u00AB`" << "\u00B4\u00BB\\>}])";
        QTest::newRow("unpaired characters") << "+*~\u00B7" << "\u00B7~*+";
        QTest::newRow("surrogate pair kept whole") << "(\U0001F600x" << "x\U0001F600)";
        // What a reader sees as one character stays one, in its own order.
        QTest::newRow("accent stays after its letter") << "e\u0301[" << "]e\u0301";
        QTest::newRow("two accents on one letter") << "<a\u0308\u0301-" << "-a\u0308\u0301>";
        QTest::newRow("flag keeps its letters' order") << "(\U0001F1EB\U0001F1F7" << "\U0001F1EB\U0001F1F7)";
        QTest::newRow("two flags swap, each whole")
            << "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA" << "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7";
        QTest::newRow("joined emoji stays whole")
            << "{\U0001F468\u200D\U0001F469\u200D\U0001F467" << "\U0001F468\u200D\U0001F469\u200D\U0001F467}";
        QTest::newRow("Hangul syllable from its parts") << "\u1100\u1161x" << "x\u1100\u1161";
        QTest::newRow("CR LF is one") << "(\r\n" << "\r\n)";
        QTest::newRow("soft hyphen and diaeresis are their own") << "\u00AD\u00A8(" << ")\u00A8\u00AD";
    }
    void mirror()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(MirrorWeird(text), expected);
        QCOMPARE(MirrorWeird(MirrorWeird(text)), text);
    }
};

QTEST_GUILESS_MAIN(TestDecorations)
#include "tst_decorations.moc"

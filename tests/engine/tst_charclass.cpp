// A target rule's set of characters: its items, made into sorted, merged ranges, and
// what deny takes out of them.
#include <Engine.h>

#include <QTest>

class TestCharClass : public QObject
{
    Q_OBJECT

private slots:
    void items_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("in");  // every character of it is in the set
        QTest::addColumn<QString>("out"); // none of these is
        QTest::newRow("single characters") << "a _ \u00e9" << "a_\u00e9" << "bA-e";
        QTest::newRow("range") << "a-c" << "abc" << "`d";
        QTest::newRow("code points") << "U+0041-U+0043 U+1D400" << QStringLiteral("ABC\U0001D400") << QStringLiteral("D@\U0001D401");
        QTest::newRow("astral range") << "U+1F600-U+1F64F" << QStringLiteral("\U0001F600\U0001F64F") << QStringLiteral("\U0001F5FF\U0001F650");
        QTest::newRow("category") << "\\p{Nd}" << QStringLiteral("09\u0966") << "a.";
        QTest::newRow("one-letter category") << "\\p{L}" << QStringLiteral("aZ\u00e9\u4e00") << "1 ";
        QTest::newRow("script") << "\\p{Script=Cyrillic}" << QStringLiteral("\u0436\u0416") << "a1";
        QTest::newRow("printable") << "printable" << QStringLiteral("a \u00a0\U0001F600\u0301") << QStringLiteral("\u0007\u200b\ue000\u2028");
        QTest::newRow("space") << "space" << " " << QStringLiteral("\u00a0\t");
        QTest::newRow("blank") << "blank" << QStringLiteral(" \u00a0\u3000\u3164\u2800\t") << "a_";
        QTest::newRow("overlapping items") << "a-m f-z m" << "amz" << "A";
        QTest::newRow("touching items") << "a-c d-f" << "abcdef" << "g";
    }
    void items()
    {
        QFETCH(QString, items);
        QFETCH(QString, in);
        QFETCH(QString, out);
        CharClass set;
        QCOMPARE(set.parse(items), QString());
        for (const uint c : in.toUcs4())
            QVERIFY2(set.contains(char32_t(c)), qPrintable(QStringLiteral("U+%1 missing").arg(c, 4, 16, QLatin1Char('0'))));
        for (const uint c : out.toUcs4())
            QVERIFY2(!set.contains(char32_t(c)), qPrintable(QStringLiteral("U+%1 there").arg(c, 4, 16, QLatin1Char('0'))));
        // Sorted, disjoint and not touching: merged once and for all.
        const auto &ranges = set.ranges();
        for (std::size_t k = 1; k < ranges.size(); ++k)
            QVERIFY(ranges[k - 1].second + 1 < ranges[k].first);
    }

    void remove_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("ranges");
        QTest::newRow("middle") << "a-z" << "m" << "61-6c 6e-7a";
        QTest::newRow("ends") << "a-z" << "a z" << "62-79";
        QTest::newRow("several in one") << "a-z" << "b d-f x" << "61-61 63-63 67-77 79-7a";
        QTest::newRow("one across two") << "a-c x-z" << "b-y" << "61-61 7a-7a";
        QTest::newRow("all") << "a-c" << "a-z" << "";
        QTest::newRow("nothing in common") << "a-c" << "x-z" << "61-63";
        QTest::newRow("astral") << "U+1F600-U+1F64F" << "U+1F610" << "1f600-1f60f 1f611-1f64f";
    }
    void remove()
    {
        QFETCH(QString, items);
        QFETCH(QString, removed);
        QFETCH(QString, ranges);
        CharClass set;
        CharClass out;
        QCOMPARE(set.parse(items), QString());
        QCOMPARE(out.parse(removed), QString());
        set.remove(out);
        QStringList shown;
        for (const auto &range : set.ranges())
            shown.append(QString::number(uint(range.first), 16) + u'-' + QString::number(uint(range.second), 16));
        QCOMPARE(shown.join(u' '), ranges);
        for (const auto &range : out.ranges())
            QVERIFY(!set.contains(range.first) && !set.contains(range.second));
    }

    // A line of thousands of single characters holds each of them and nothing between.
    void manySingleCharacters()
    {
        QStringList items;
        for (char32_t c = 0x4E00; c < 0x4E00 + 2 * 5000; c += 2)
            items.append(QString::fromUcs4(&c, 1));
        CharClass set;
        QCOMPARE(set.parse(items.join(u' ')), QString());
        QCOMPARE(set.ranges().size(), std::size_t(5000));
        for (char32_t c = 0x4DF0; c < 0x4E00 + 2 * 5000 + 16; ++c)
            QCOMPARE(set.contains(c), c >= 0x4E00 && c < 0x4E00 + 2 * 5000 && (c - 0x4E00) % 2 == 0);
    }
};

QTEST_GUILESS_MAIN(TestCharClass)
#include "tst_charclass.moc"

// Reading variants back as plain text.
#include <Engine.h>

#include <QDir>
#include <QTest>

namespace {
const QString StylesDir = QStringLiteral(ZORBEL2_STYLES_DIR);
const QString LettersDat = QStringLiteral(ZORBEL2_LETTERS_DAT);

const PlainReader &reader()
{
    static const PlainReader r = plainReaderOf(nullptr, StylesDir, LettersDat);
    return r;
}

// Whether a style shares a look-alike between a letter's two cases, so that only the
// letter, not its case, can be read back.
bool sharesCases(const LetterTable &table)
{
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        for (const QString &piece : table.pieces(n, false)) {
            if (!piece.isEmpty() && table.pieces(n, true).contains(piece))
                return true;
        }
    }
    return false;
}

QString variantOf(const QString &nick, const LetterTable &table, RandomSource &random, int width)
{
    const QString left = width > 0 ? RandomWeirdChars(0, qint16(width), random) : RandomWeirdChars(1, 0, random);
    return left + ModifyNick(nick, table, random) + MirrorWeird(left);
}

const QStringList Nicks = {
    QStringLiteral("Nick"), QStringLiteral("Zorbel"), QStringLiteral("xXSniperXx"), QStringLiteral("Quiet Fox"),
    QStringLiteral("abcdefghijklmnopqrstuvwxyz"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
    QStringLiteral("Agent 0123456789"), QStringLiteral("Ren\u00e9e \u00c5sa \u00d1u\u00f1ez"),
};
} // namespace

class TestPlainReading : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("style");
        const QStringList styles = QDir(StylesDir).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
        QVERIFY(styles.size() >= 20);
        for (const QString &file : styles) {
            const QString style = file.chopped(4);
            if (style != QLatin1String("Mixed"))
                QTest::newRow(qPrintable(style)) << style;
        }
    }

    void roundTrip()
    {
        QFETCH(QString, style);
        LetterTable table;
        loadLetterTable(table, StylesDir + u'/' + style + QStringLiteral(".dat"));
        const Qt::CaseSensitivity cs = sharesCases(table) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // A style that keeps accented letters as typed (é) is read as the window reads its
        // list, with the style in use: alone, é would read as Classic's look-alike of e.
        const PlainReader inUse = plainReaderOf(&table, StylesDir, LettersDat);
        const PlainReader &styleReader = table.accentsAsTyped() ? inUse : reader();
        ClockRandom random;
        for (const QString &nick : Nicks) {
            for (int width : {0, 3, 10}) {
                const QString variant = variantOf(nick, table, random, width);
                const QString plain = styleReader.read(variant);
                QVERIFY2(plain.compare(nick, cs) == 0, qPrintable(QStringLiteral("'%1' reads as '%2'").arg(variant, plain)));
            }
        }
    }

    void mixedRoundTrip()
    {
        // Mixed repeats Classic's look-alikes, and some of those stand for two letters
        // ('|' for I and L), are plain digits or letters ('4', 'X' for K), or read as a
        // decoration; every letter without such a look-alike reads back, up to its case.
        LetterTable mixed;
        loadLetterTable(mixed, StylesDir + QStringLiteral("/Mixed.dat"));
        QString letters;
        for (int n = 0; n < LetterTable::SlotCount; ++n) {
            bool unambiguous = true;
            for (const bool small : {false, true}) {
                for (const QString &piece : mixed.pieces(n, small)) {
                    if (!piece.isEmpty() && reader().read(piece).compare(QChar(u'a' + n), Qt::CaseInsensitive) != 0)
                        unambiguous = false;
                }
            }
            if (unambiguous)
                letters += QChar(u'a' + n);
        }
        QVERIFY2(letters.size() >= 4, qPrintable(letters));
        ClockRandom random;
        for (int i = 0; i < 200; ++i) {
            const QString variant = variantOf(letters, mixed, random, 0);
            QCOMPARE(reader().read(variant).toLower(), letters);
        }
    }

    void readings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("plain text") << "Hello" << "Hello";
        QTest::newRow("classic") << "|\\|1(|<" << "N1CK";
        QTest::newRow("classic accents keep case") << QStringLiteral("\u00d1\u00ec") << "Ni";
        QTest::newRow("mirrored decorations") << QStringLiteral("\u00ab(-Nick-)\u00bb") << "Nick";
        QTest::newRow("compatibility digits") << QStringLiteral("\U0001D7D8\U0001D7D9") << "01";
        QTest::newRow("stacked accents") << QStringLiteral("N\u0336\u0335i") << "Ni";
        QTest::newRow("upside down, backwards") << QStringLiteral("\u029E\u0254\u1D09N") << "Nick";
        QTest::newRow("upside down, its own q for b") << QStringLiteral("\u01DDq\u0279o") << "orbe";
        QTest::newRow("mirrored, decorated") << QStringLiteral("\u00ab(-\u029E\u2184i\u0418-)\u00bb") << "Nick";
        QTest::newRow("an accent joins its letter") << QStringLiteral("\U0001D41E\u0301") << QStringLiteral("\u00e9");
        QTest::newRow("emoji stays") << QStringLiteral("Nick\U0001F600") << QStringLiteral("Nick\U0001F600");
        QTest::newRow("digits stay") << "Agent47" << "Agent47";
        QTest::newRow("empty") << "" << "";
    }

    void readings()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(reader().read(text), plain);
    }

    void tableInUseComesFirst()
    {
        // A letter file of the user's own wins where it gives a look-alike another letter.
        LetterTable own;
        own.store(25, QStringLiteral("| "));
        const PlainReader withOwn = plainReaderOf(&own, StylesDir, LettersDat);
        QCOMPARE(withOwn.read(QStringLiteral("|")), QStringLiteral("Z"));
        QCOMPARE(reader().read(QStringLiteral("|")), QStringLiteral("I"));
    }
};

QTEST_GUILESS_MAIN(TestPlainReading)
#include "tst_plainreading.moc"

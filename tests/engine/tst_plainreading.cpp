// Reading variants back as plain text.
#include <Engine.h>

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
const QString StylesDir = QStringLiteral(ZORBEL2_STYLES_DIR);
const QString LettersDat = QStringLiteral(ZORBEL2_LETTERS_DAT);

// Told nothing, as `--plain` reads standard input.
const PlainReader &reader()
{
    static const PlainReader r = plainReaderOf(nullptr, StylesDir, LettersDat);
    return r;
}

LetterTable tableOf(const QString &style)
{
    LetterTable table;
    loadLetterTable(table, style == QLatin1String("Classic") ? LettersDat : StylesDir + u'/' + style + QStringLiteral(".dat"));
    return table;
}

PlainReader readerToldOf(const QString &style)
{
    const LetterTable table = tableOf(style);
    return plainReaderOf(&table, StylesDir, LettersDat);
}

QStringList shippedStyles()
{
    QStringList styles;
    for (const QString &file : QDir(StylesDir).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name))
        styles.append(file.chopped(4));
    return styles;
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

// A variant as the program makes it: width decoration characters a side, a random
// width for 0.
QString variantOf(const QString &nick, const LetterTable &table, RandomSource &random, int width)
{
    const DecorationRule rule = width > 0 ? DecorationRule::ofWidth(width) : DecorationRule::ofRandomWidth();
    return VariantMaker(table).next(nick, rule, random);
}

// A generator that goes the same way at every run, however often it is reseeded.
ClockRandom seededRandom()
{
    return ClockRandom([] { return quint64(0x5EED2026); });
}

// Names people have: letters without look-alikes of their own, accents, digits, spaces.
const QStringList Nicks = {
    QStringLiteral("Nick"),
    QStringLiteral("xXSniperXx"),
    QStringLiteral("Quiet Fox"),
    QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
    QStringLiteral("Agent 0123456789"),
    QStringLiteral("Stra\u00dfe"),
    QStringLiteral("S\u00f8ren \u00d8deg\u00e5rd"),
    QStringLiteral("\u00de\u00f3r \u00d0an"),
    QStringLiteral("\u00fe\u00f3ra \u00f0\u00f3r"),
    QStringLiteral("Jos\u00e9 M\u00fcller 1984"),
    QStringLiteral("Ren\u00e9e \u00c5sa \u00d1u\u00f1ez"),
};

// Texts people paste that hold no look-alike.
const QStringList OrdinaryTexts = {
    QStringLiteral("[Clan]Nick"),
    QStringLiteral("!!"),
    QStringLiteral("<3"),
    QStringLiteral("[TAG]Nick[GAT]"),
    QStringLiteral("Jos\u00e9"),
    QStringLiteral("M\u00fcller"),
    QStringLiteral("Jose\u0301 decomposed"),
    QStringLiteral("Stra\u00dfe S\u00f8ren \u00de\u00f3r \u00d0an \u0192oo"),
    QStringLiteral("Agent47 x_X O'Brien"),
    QStringLiteral("|\\|1(|<"),
    QStringLiteral("\u00a35 \u20ac10 \u00a92026 50\u00b0 2\u00d73"),
    QStringLiteral("\u0418\u0432\u0430\u043d \u041f\u0435\u0442\u0440\u043e\u0432"),
    QStringLiteral("\u1f08\u03b8\u1fc6\u03bd\u03b1\u03b9"),
    QStringLiteral("\u0130stanbul na\u00efve caf\u00e9"),
    QStringLiteral("h\u00f3zh\u01eb\u0301"),
    QStringLiteral("\u6771\u4eac \u30bf\u30ef\u30fc"),
    QStringLiteral("Nick\U0001F600"),
};
} // namespace

class TestPlainReading : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("style");
        const QStringList styles = shippedStyles();
        QVERIFY(styles.size() >= 20);
        for (const QString &style : styles) {
            if (style != QLatin1String("Mixed"))
                QTest::newRow(qPrintable(style)) << style;
        }
    }

    void roundTrip()
    {
        // Every look-alike of the style is met: forty variants of each nick.
        QFETCH(QString, style);
        const LetterTable table = tableOf(style);
        const PlainReader told = plainReaderOf(&table, StylesDir, LettersDat);
        const Qt::CaseSensitivity cs = sharesCases(table) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        ClockRandom random = seededRandom();
        for (const QString &nick : Nicks) {
            for (int i = 0; i < 40; ++i) {
                const QString variant = variantOf(nick, table, random, i % 11);
                for (const PlainReader *r : {&reader(), &told}) {
                    const QString plain = r->read(variant);
                    QVERIFY2(plain.compare(nick, cs) == 0, qPrintable(QStringLiteral("'%1' reads as '%2'%3")
                                                                          .arg(variant, plain, r == &told ? QStringLiteral(" told its style") : QString())));
                }
            }
        }
    }

    void mixedRoundTrip()
    {
        // Mixed repeats Classic's look-alikes, and some of those stand for two letters
        // ('|' for I and L) or are letters of their own (ß), and two of them may make a
        // third ('|' for I and '_)' for J read as '|_', an L, and ')'); every letter
        // without such a look-alike reads back, up to its case, when the reading is told
        // it is Mixed and the letters stand apart.
        const LetterTable mixed = tableOf(QStringLiteral("Mixed"));
        const PlainReader told = plainReaderOf(&mixed, StylesDir, LettersDat);
        QString letters;
        for (int n = 0; n < LetterTable::SlotCount; ++n) {
            bool unambiguous = true;
            for (const bool small : {false, true}) {
                for (const QString &piece : mixed.pieces(n, small)) {
                    if (!piece.isEmpty() && told.read(piece).compare(QChar(u'a' + n), Qt::CaseInsensitive) != 0)
                        unambiguous = false;
                }
            }
            if (unambiguous)
                letters += QChar(u'a' + n) + QStringLiteral(" ");
        }
        letters.chop(1);
        QVERIFY2(letters.size() >= 7, qPrintable(letters));
        ClockRandom random = seededRandom();
        for (int i = 0; i < 200; ++i) {
            const QString variant = variantOf(letters, mixed, random, 0);
            QCOMPARE(told.read(variant).toLower(), letters);
        }
    }

    void ordinaryTexts_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("told nothing") << QString();
        // Told a style, a text holding one of its look-alikes is its own (Small Capitals'
        // Q is ǫ); told any other written forwards, the texts are still ordinary.
        int told = 0;
        for (const QString &style : shippedStyles()) {
            const LetterTable table = tableOf(style);
            bool holdsLookAlike = false;
            for (int slot = 0; slot < 2 * LetterTable::SlotCount + LetterTable::DigitCount; ++slot) {
                const QStringList &pieces = slot < 2 * LetterTable::SlotCount
                    ? table.pieces(slot % LetterTable::SlotCount, slot >= LetterTable::SlotCount)
                    : table.digitPieces(slot - 2 * LetterTable::SlotCount);
                for (const QString &piece : pieces) {
                    for (const QString &text : OrdinaryTexts)
                        holdsLookAlike = holdsLookAlike || (!piece.isEmpty() && text.contains(piece));
                }
            }
            if (!holdsLookAlike && !table.rightToLeft()) {
                QTest::newRow(qPrintable(QStringLiteral("told ") + style)) << style;
                ++told;
            }
        }
        QVERIFY(told >= 15);
    }

    void ordinaryTexts()
    {
        QFETCH(QString, style);
        const PlainReader r = style.isNull() ? reader() : readerToldOf(style);
        for (const QString &text : OrdinaryTexts)
            QCOMPARE(r.read(text), text);
    }

    void readings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("mirrored decorations") << QStringLiteral("\u00ab(-Nick-)\u00bb") << "Nick";
        QTest::newRow("a bracket of its own") << QStringLiteral("[Nick]") << "Nick";
        QTest::newRow("a pair of the user's own") << QStringLiteral("[TAG]\U0001D40D\U0001D422\U0001D41C\U0001D424[GAT]")
                                                 << "[TAG]Nick[GAT]";
        QTest::newRow("a pair of the user's own, decorated") << QStringLiteral("-[TAG]\U0001D40D\U0001D422\U0001D41C\U0001D424[GAT]-")
                                                            << "[TAG]Nick[GAT]";
        QTest::newRow("compatibility digits") << QStringLiteral("\U0001D7D8\U0001D7D9") << "01";
        QTest::newRow("stacked accents") << QStringLiteral("N\u0336\u0335i") << "Ni";
        QTest::newRow("upside down, backwards") << QStringLiteral("\u029E\u0254\u1D09N") << "Nick";
        QTest::newRow("upside down, its own q for b") << QStringLiteral("\u01DDq\u0279o") << "orbe";
        QTest::newRow("mirrored, decorated") << QStringLiteral("\u00ab(-\u029E\u2184i\u0418-)\u00bb") << "Nick";
        QTest::newRow("mirrored, its letters of another script") << QStringLiteral("do\u042F") << "Rob";
        QTest::newRow("an accent joins its letter") << QStringLiteral("\U0001D41E\u0301") << QStringLiteral("\u00e9");
        QTest::newRow("a letter no style has") << QStringLiteral("\U0001D412\U0001D42D\U0001D42B\U0001D41A\u00df\U0001D41E")
                                               << QStringLiteral("Stra\u00dfe");
        QTest::newRow("drawn alike, from no table of ours") << QStringLiteral("\uA4E0\u026A\u1D04\u1D0B") << "Nick";
        QTest::newRow("empty") << "" << "";
        // Only what is written backwards turns round.
        QTest::newRow("backwards after a word") << QStringLiteral("Hello \u029E\u0254\u1D09N") << "Hello Nick";
        QTest::newRow("backwards before words") << QStringLiteral("\u029E\u0254\u1D09N says hi") << "Nick says hi";
        QTest::newRow("mirrored after a word") << QStringLiteral("Mr. x\u0258\u042F") << "Mr. Rex";
        QTest::newRow("the decoration turns with its run") << QStringLiteral("Hello \u00ab(-\u029E\u0254\u1D09N-)\u00bb again")
                                                            << QStringLiteral("Hello \u00ab(-Nick-)\u00bb again");
        QTest::newRow("a word the style can have written joins") << QStringLiteral("xoq \u029E\u0254\u1D09N") << "Nick box";
        QTest::newRow("two styles, two runs") << QStringLiteral("Hello \u029E\u0254\u1D09N and x\u0258\u042F")
                                              << "Hello Nick and Rex";
        QTest::newRow("an emoji stays whole, turned round") << QStringLiteral("\U0001F600\u029E\u0254\u1D09N")
                                                            << QStringLiteral("Nick\U0001F600");
        QTest::newRow("forwards and backwards") << QStringLiteral("\U0001D40D\U0001D422\U0001D41C\U0001D424 \u029E\u0254\u1D09N")
                                                << "Nick Nick";
    }

    void readings()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(reader().read(text), plain);
    }

    void backwardsRunInPlace_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("Upside Down") << "Upside Down";
        QTest::newRow("Mirrored") << "Mirrored";
    }

    void backwardsRunInPlace()
    {
        // A variant pasted between plain words: the variant, with its decoration, reads
        // as its nick where it stands.
        QFETCH(QString, style);
        const LetterTable table = tableOf(style);
        ClockRandom random = seededRandom();
        for (const QString &nick : Nicks) {
            for (int i = 0; i < 20; ++i) {
                const QString left = RandomWeirdChars(0, qint16(i % 4), random);
                const DecorationPair pair{left, MirrorWeird(left)};
                const QString variant = VariantMaker(table).next(nick, DecorationRule::ofPair(pair), random);
                const QString text = QStringLiteral("Hello ") + variant + QStringLiteral(" there!");
                QCOMPARE(reader().read(text), QStringLiteral("Hello ") + pair.left + nick + pair.right + QStringLiteral(" there!"));
            }
        }
    }

    void makerComesFirst_data()
    {
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("Classic's plain look-alikes") << "Classic" << "|\\|1(|<" << "NICK";
        QTest::newRow("Classic's letters of their own") << "Classic" << QStringLiteral("\u00df0\u00df") << "bOb";
        QTest::newRow("Classic's letter reads as itself first") << "Classic" << "Xavier" << "Xavier";
        QTest::newRow("a style leaves a letter as typed") << "Bold" << QStringLiteral("\U0001D412\u00df") << QStringLiteral("S\u00df");
        QTest::newRow("backwards, no look-alike of its own") << "Upside Down" << "sox" << "xos";
        QTest::newRow("backwards, but not the plain words") << "Mirrored" << "Hello MIA" << "Hello AIM";
    }

    void makerComesFirst()
    {
        QFETCH(QString, maker);
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(readerToldOf(maker).read(text), plain);
    }

    void ownLetterFileComesFirst()
    {
        // A letter file of the user's own wins where it gives a look-alike another letter,
        // and reads its plain look-alikes; told nothing, '|' is ordinary text.
        LetterTable own;
        own.store(25, QStringLiteral("| "));
        const PlainReader withOwn = plainReaderOf(&own, StylesDir, LettersDat);
        QCOMPARE(withOwn.read(QStringLiteral("|")), QStringLiteral("Z"));
        QCOMPARE(reader().read(QStringLiteral("|")), QStringLiteral("|"));
    }

    void oneCaseStylesAreNamed()
    {
        // The README tells which styles read back without their case.
        QFile readme(QStringLiteral(ZORBEL2_README));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        const qsizetype from = text.indexOf(QLatin1String("## Reading a variant back"));
        QVERIFY(from >= 0);
        const QString section = text.mid(from, text.indexOf(QLatin1String("\n## "), from + 1) - from);
        for (const QString &style : shippedStyles()) {
            if (style != QLatin1String("Mixed") && sharesCases(tableOf(style)))
                QVERIFY2(section.contains(style), qPrintable(style + QStringLiteral(" has one case but is not named")));
        }
    }
};

QTEST_GUILESS_MAIN(TestPlainReading)
#include "tst_plainreading.moc"

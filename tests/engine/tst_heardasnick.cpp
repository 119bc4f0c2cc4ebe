// Choosing, once per nick, the look-alikes and decoration characters a screen reader's
// voice hears as the nick, with the real voice and the shipped styles.
#include <Engine.h>

#include <QTest>

namespace {
const QString StylesDir = QStringLiteral(ZORBEL2_STYLES_DIR);
const QString Nick = QStringLiteral("Scarlet");

LetterTable style(const QString &name)
{
    LetterTable table;
    if (loadLetterTable(table, StylesDir + u'/' + name + QStringLiteral(".dat")).filled == 0)
        qFatal("no style %s", qPrintable(name));
    return table;
}

QString allDecorationChars()
{
    QString chars;
    for (const char16_t c : WeirdCharSet)
        chars += QChar(c);
    return chars;
}

// The drawable look-alikes of the nick's letters, in the nick's order.
QStringList kept(const LetterTable &table, const QString &nick)
{
    QStringList pieces;
    for (const QChar c : nick) {
        const QStringList &line = table.pieces(c.toUpper().unicode() - u'A', c.isLower());
        pieces += line.mid(0, drawableLookAlikes(line));
    }
    return pieces;
}
} // namespace

class TestHeardAsNick : public QObject
{
    Q_OBJECT

private slots:
    void lookAlikesKept_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("Strikethrough: every letter still heard")
            << "Strikethrough"
            << QStringList{"S\u0336", "c\u0336", "a\u0336", "r\u0336", "l\u0336", "e\u0336", "t\u0336"};
        QTest::newRow("Bold: every letter spelled out") << "Bold" << QStringList();
        QTest::newRow("Fullwidth: every letter spelled out") << "Fullwidth" << QStringList();
        QTest::newRow("Parenthesized: every letter unsaid") << "Parenthesized" << QStringList();
    }

    void lookAlikesKept()
    {
        QFETCH(QString, style);
        QFETCH(QStringList, kept);
        const HeardAsNick heard(Voice::program(), Nick, ::style(style), allDecorationChars());
        QCOMPARE(heard.problem(), QString());
        QCOMPARE(::kept(heard.table(), Nick), kept);
    }

    // Each look-alike kept from the style of them all, in place in the nick, is heard as
    // the nick, and the style had others that are not.
    void mixedKeepsOnlyWhatIsHeard()
    {
        const LetterTable mixed = style(QStringLiteral("Mixed"));
        const HeardAsNick heard(Voice::program(), Nick, mixed, allDecorationChars());
        const QStringList keptPieces = kept(heard.table(), Nick);
        QVERIFY(!keptPieces.isEmpty());
        QVERIFY(keptPieces.size() < kept(mixed, Nick).size());
        for (const QChar c : Nick) {
            const int slot = c.toUpper().unicode() - u'A';
            for (const QString &lookAlike : heard.table().pieces(slot, c.isLower())) {
                if (lookAlike.isEmpty())
                    continue;
                QString one = Nick;
                one.replace(c, lookAlike);
                QVERIFY2(heard.heard(one), qPrintable(one));
            }
        }
        // A letter the nick does not hold keeps nothing: the voice was not asked about it.
        QVERIFY(heard.table().pieces(u'Z' - u'A', false).isEmpty());
        QVERIFY(heard.table().pieces(u'Z' - u'A', true).isEmpty());
    }

    void decorationCharsKept_data()
    {
        QTest::addColumn<QChar>("c");
        QTest::addColumn<bool>("kept");
        QTest::newRow("( passed over") << QChar(u'(') << true;
        QTest::newRow("\u00ab passed over") << QChar(u'\u00ab') << true;
        QTest::newRow("* said as asterisk") << QChar(u'*') << false;
        QTest::newRow("/ said as slash") << QChar(u'/') << false;
        QTest::newRow("~ said as tilde") << QChar(u'~') << false;
    }

    void decorationCharsKept()
    {
        QFETCH(QChar, c);
        QFETCH(bool, kept);
        const HeardAsNick heard(Voice::program(), Nick, style(QStringLiteral("Bold")), allDecorationChars());
        QCOMPARE(heard.decorationChars().contains(c), kept);
    }

    void problems_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("problem");
        QTest::newRow("silent decorations of your own") << "Bold" << "((" << "))" << "";
        QTest::newRow("decorations of your own said") << "Bold" << "*" << "*"
                                                      << "a screen reader's voice spells out the decorations '*' and '*'";
        QTest::newRow("written backwards") << "Mirrored" << "" << ""
                                           << "a screen reader's voice does not hear the nick written backwards as "
                                              "the nick";
        QTest::newRow("upside down") << "Upside Down" << "" << ""
                                     << "a screen reader's voice does not hear the nick written backwards as the nick";
    }

    void problems()
    {
        QFETCH(QString, style);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, problem);
        const HeardAsNick heard(Voice::program(), Nick, ::style(style), allDecorationChars());
        const DecorationPair own{left, right};
        QCOMPARE(heard.problem(left.isEmpty() ? nullptr : &own), problem);
    }

    // A nick that reads the same backwards is heard written backwards too.
    void aPalindromeBackwards()
    {
        const HeardAsNick heard(Voice::program(), QStringLiteral("anna"), style(QStringLiteral("Mirrored")),
                                allDecorationChars());
        QCOMPARE(heard.problem(), QString());
    }

    void withoutTheVoice()
    {
        Voice missing(QStringLiteral("zorbel2-no-such-speech"));
        const HeardAsNick heard(missing, Nick, style(QStringLiteral("Bold")), allDecorationChars());
        QCOMPARE(heard.problem(), "a screen reader's voice is not available: the speech library "
                                  "libzorbel2-no-such-speech.so.1 cannot be loaded");
    }
};

QTEST_GUILESS_MAIN(TestHeardAsNick)
#include "tst_heardasnick.moc"

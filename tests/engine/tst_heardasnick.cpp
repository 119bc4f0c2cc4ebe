// Making only variants a screen reader's voice hears as the nick: the look-alikes and
// decoration characters chosen once per nick, and the variants the maker makes with
// them, with the real voice and the shipped styles.
#include <Engine.h>

#include <QTest>

#include <algorithm>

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
        const HeardAsNick heard(Voice::program(), Nick, ::style(style));
        QCOMPARE(heard.nickProblem(), QString());
        const VariantMaker maker(::style(style), nullptr, {&heard});
        QCOMPARE(::kept(maker.table(), Nick), kept);
    }

    // Each look-alike kept from the style of them all, in place in the nick, is heard as
    // the nick, and the style had others that are not. (A decoration character heard
    // around the nick is allowed as a look-alike too: the whole variant is heard again.)
    void mixedKeepsOnlyWhatIsHeard()
    {
        const LetterTable mixed = style(QStringLiteral("Mixed"));
        const HeardAsNick heard(Voice::program(), Nick, mixed);
        const VariantMaker maker(mixed, nullptr, {&heard});
        const QStringList keptPieces = kept(maker.table(), Nick);
        QVERIFY(!keptPieces.isEmpty());
        QVERIFY(keptPieces.size() < kept(mixed, Nick).size());
        for (const QChar c : Nick) {
            const int slot = c.toUpper().unicode() - u'A';
            for (const QString &lookAlike : maker.table().pieces(slot, c.isLower())) {
                if (lookAlike.isEmpty()
                    || (lookAlike.size() == 1 && std::count(WeirdCharSet.begin(), WeirdCharSet.end(), lookAlike.at(0))))
                    continue;
                QString one = Nick;
                one.replace(c, lookAlike);
                QVERIFY2(heard.problem(one).isEmpty(), qPrintable(one));
            }
        }
        // The voice is asked only about the letters the nick holds.
        QVERIFY(heard.allows(QStringLiteral("\U0001D419"))); // a bold Z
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
        const HeardAsNick heard(Voice::program(), Nick, style(QStringLiteral("Bold")));
        QCOMPARE(heard.allows(QString(c)), kept);
    }

    // Classic's dagger for t: "Scarle" plus nothing takes about the nick's time, but
    // the t is lost. Its c with a cedilla is heard as c.
    void aSilentLookAlikeLosesItsLetter()
    {
        LetterTable classic;
        QVERIFY(loadLetterTable(classic, QStringLiteral(ZORBEL2_LETTERS_DAT)).filled > 0);
        const HeardAsNick heard(Voice::program(), Nick, classic);
        QVERIFY(!heard.allows(QStringLiteral("†")));
        QVERIFY(heard.allows(QStringLiteral("ç")));
    }

    // The nick's own characters are the user's, whatever the voice makes of them alone.
    void theNickIsTheUsers()
    {
        const HeardAsNick heard(Voice::program(), QStringLiteral("Star*Fox"), style(QStringLiteral("Bold")));
        QVERIFY(heard.allows(QStringLiteral("*")));
        QVERIFY(!heard.allows(QStringLiteral("/")));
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
        const DecorationPair own{left, right};
        const DecorationPair *pair = left.isEmpty() ? nullptr : &own;
        const HeardAsNick heard(Voice::program(), Nick, ::style(style), pair);
        QCOMPARE(heard.nickProblem(), problem);
        // The maker says the same.
        const VariantMaker maker(::style(style), nullptr, {&heard});
        const DecorationRule rule = pair ? DecorationRule::ofPair(own) : DecorationRule::ofWidth(3);
        ClockRandom random;
        QCOMPARE(maker.problem(Nick, rule, random), problem);
    }

    // A nick that reads the same backwards is heard written backwards too.
    void aPalindromeBackwards()
    {
        const HeardAsNick heard(Voice::program(), QStringLiteral("anna"), style(QStringLiteral("Mirrored")));
        QCOMPARE(heard.nickProblem(), QString());
    }

    // goOn is asked between the questions to the voice; once it says stop, nothing more
    // is asked and nothing is heard as the nick, not even the nick.
    void stopsWhenTold()
    {
        const LetterTable mixed = style(QStringLiteral("Mixed"));
        int asked = 0;
        const HeardAsNick whole(Voice::program(), Nick, mixed, nullptr, [&] { return ++asked > 0; });
        QCOMPARE(whole.nickProblem(), QString());
        QVERIFY2(asked > 100, qPrintable(QString::number(asked)));
        QCOMPARE(whole.problem(Nick), QString());

        int calls = 0;
        const int stopAt = asked / 2;
        const HeardAsNick stopped(Voice::program(), Nick, mixed, nullptr, [&] { return ++calls < stopAt; });
        QCOMPARE(calls, stopAt);
        QCOMPARE(stopped.nickProblem(), QStringLiteral("the voice was not asked to the end"));
        QCOMPARE(stopped.problem(Nick), stopped.nickProblem());
        QCOMPARE(calls, stopAt);
    }

    void withoutTheVoice()
    {
        Voice missing(QStringLiteral("zorbel2-no-such-speech"));
        const HeardAsNick heard(missing, Nick, style(QStringLiteral("Bold")));
        QCOMPARE(heard.nickProblem(), "a screen reader's voice is not available: the speech library "
                                      "libzorbel2-no-such-speech.so.1 cannot be loaded");
    }

    // Every variant made with the filter is heard as the nick, with a target too.
    void everyVariantHeard_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<int>("width"); // -1: the user's own pair; 0: random widths
        QTest::addColumn<bool>("target");
        QTest::addColumn<QString>("shownOn"); // a viewer file's lines, or none
        QTest::newRow("Classic, 5 a side") << "" << "Scarlet" << 5 << false << "";
        QTest::newRow("Classic, random widths") << "" << "Nick" << 0 << false << "";
        QTest::newRow("Mixed, 3 a side") << "Mixed" << "Scarlet" << 3 << false << "";
        QTest::newRow("Zalgo, your own pair") << "Zalgo" << "Scarlet" << -1 << false << "";
        QTest::newRow("Strikethrough, for a target") << "Strikethrough" << "Scarlet" << 2 << true << "";
        QTest::newRow("Mixed, for a target") << "Mixed" << "Quiet Fox" << 4 << true << "";
        // Both filters and a target: a system that draws Latin letters and their marks
        // but neither the combining long stroke nor the underline.
        QTest::newRow("Mixed, for a target, shown on a system")
            << "Mixed" << "Scarlet" << 3 << true << "name: Latin only\nshows: 20-7E A0-24F 300-331 333-335 337-36F\n";
    }

    void everyVariantHeard()
    {
        QFETCH(QString, style);
        QFETCH(QString, nick);
        QFETCH(int, width);
        QFETCH(bool, target);
        QFETCH(QString, shownOn);
        LetterTable table;
        if (style.isEmpty())
            QVERIFY(loadLetterTable(table, QStringLiteral(ZORBEL2_LETTERS_DAT)).filled > 0);
        else
            table = ::style(style);
        QString error;
        const std::optional<Target> rules =
            parseTarget(QStringLiteral("name: Short\nlength: 1-20\n"), QStringLiteral("short.target"), &error);
        QVERIFY2(rules, qPrintable(error));
        const DecorationPair own{QStringLiteral("(("), QStringLiteral("))")};
        const DecorationRule rule = width < 0   ? DecorationRule::ofPair(own)
                                    : width > 0 ? DecorationRule::ofWidth(width)
                                                : DecorationRule::ofRandomWidth();
        const HeardAsNick heard(Voice::program(), nick, table, rule.pair());
        std::optional<ShownOn> shown;
        if (!shownOn.isEmpty()) {
            const std::optional<ViewerSystem> system = parseViewer(shownOn, QStringLiteral("latin.viewer"), &error);
            QVERIFY2(system, qPrintable(error));
            shown.emplace(std::vector<ViewerSystem>{*system});
        }
        std::vector<const VariantFilter *> filters{&heard};
        if (shown)
            filters.insert(filters.begin(), &*shown);
        const VariantMaker maker(table, target ? &*rules : nullptr, filters);
        ClockRandom random;
        QCOMPARE(maker.problem(nick, rule, random), QString());
        QSet<QString> made;
        for (int i = 0; i < 30; ++i) {
            const QString variant = maker.next(nick, rule, random);
            made.insert(variant);
            const std::optional<Hearing> hearing = hear(Voice::program(), variant, nick);
            QVERIFY(hearing);
            QVERIFY2(hearing->verdict == Verdict::AsTheNick, qPrintable(variant));
            if (target)
                QVERIFY2(rules->firstProblem(variant).isEmpty(), qPrintable(variant));
            if (shown)
                QVERIFY2(shown->problem(variant).isEmpty(), qPrintable(variant + ": " + shown->problem(variant)));
        }
        // Still drawn at random.
        QVERIFY2(made.size() > 1, qPrintable(*made.begin()));
    }
};

QTEST_GUILESS_MAIN(TestHeardAsNick)
#include "tst_heardasnick.moc"

// Target files, the rule engine against each shipped target's own rules, and variants
// made for a target.
#include <Engine.h>

#include <FileFixture.h>

#include <QTemporaryDir>
#include <QTest>

namespace {
const QString TargetsDir = QStringLiteral(ZORBEL2_TARGETS_DIR);
const QString StylesDir = QStringLiteral(ZORBEL2_STYLES_DIR);

const TargetList &shipped()
{
    static const TargetList list = loadTargets({TargetsDir});
    return list;
}

const Target &shippedTarget(const QString &name)
{
    const Target *target = findTarget(shipped(), name);
    if (!target)
        qFatal("no shipped target %s", qPrintable(name));
    return *target;
}

LetterTable styleTable(const QString &style)
{
    LetterTable table;
    loadLetterTable(table, style == QLatin1String("Classic") ? QStringLiteral(ZORBEL2_LETTERS_DAT)
                                                              : StylesDir + u'/' + style + QStringLiteral(".dat"));
    return table;
}

QString repeated(const QString &piece, int times)
{
    return piece.repeated(times);
}
} // namespace

class TestTargets : public QObject
{
    Q_OBJECT

private slots:
    void shippedTargetsLoad()
    {
        QVERIFY2(shipped().errors.isEmpty(), qPrintable(shipped().errors.join(u'\n')));
        QVERIFY(shipped().targets.size() >= 9);
        for (const Target &target : shipped().targets) {
            QVERIFY2(target.source.startsWith(QLatin1String("https://")), qPrintable(target.name + QStringLiteral(": no source")));
            QVERIFY2(!target.checked.isEmpty(), qPrintable(target.name + QStringLiteral(": no date checked")));
            QVERIFY2(!target.kind.isEmpty(), qPrintable(target.name + QStringLiteral(": no kind")));
        }
    }

    void rules_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem"); // empty: it fits

        const QString epic = QStringLiteral("Epic Games display name");
        QTest::newRow("epic shortest") << epic << "Abc" << "";
        QTest::newRow("epic longest") << epic << repeated("a", 16) << "";
        QTest::newRow("epic inner punctuation") << epic << "N.i-c_k" << "";
        QTest::newRow("epic too short") << epic << "Ab" << "too short: 2 of at least 3 characters";
        QTest::newRow("epic too long") << epic << repeated("a", 17) << "too long: 17 of 16 characters";
        QTest::newRow("epic fraktur") << epic << QStringLiteral("\U0001D511ick") << QStringLiteral("\U0001D511 (U+1D511) not allowed");
        QTest::newRow("epic space") << epic << "Ni ck" << "U+0020 not allowed";
        QTest::newRow("epic first") << epic << "_Nick" << "may not start with _";
        QTest::newRow("epic last") << epic << "Nick." << "may not end with .";
        QTest::newRow("epic twice") << epic << "Ni._ck" << "may not have \"._\" together";

        const QString discord = QStringLiteral("Discord username");
        QTest::newRow("discord fits") << discord << "nick_99.x" << "";
        QTest::newRow("discord shortest") << discord << "ab" << "";
        QTest::newRow("discord longest") << discord << repeated("a", 32) << "";
        QTest::newRow("discord too short") << discord << "a" << "too short: 1 of at least 2 characters";
        QTest::newRow("discord too long") << discord << repeated("a", 33) << "too long: 33 of 32 characters";
        QTest::newRow("discord capital") << discord << "Nick" << "N (U+004E) not allowed: small letters only";
        QTest::newRow("discord dash") << discord << "ni-ck" << "- (U+002D) not allowed";
        QTest::newRow("discord two dots") << discord << "ni..ck" << "may not have \"..\" together";
        QTest::newRow("discord word") << discord << "mydiscordname" << "may not contain \"discord\"";
        QTest::newRow("discord reserved") << discord << "everyone" << "may not be \"everyone\"";

        const QString nickname = QStringLiteral("Discord nickname");
        QTest::newRow("nickname fraktur") << nickname << QStringLiteral("\U0001D511\U0001D526\U0001D520\U0001D528") << "";
        QTest::newRow("nickname one") << nickname << "N" << "";
        QTest::newRow("nickname longest") << nickname << repeated(QStringLiteral("\U0001D511"), 32) << "";
        QTest::newRow("nickname too long") << nickname << repeated(QStringLiteral("\U0001D511"), 33) << "too long: 33 of 32 characters";
        QTest::newRow("nickname empty") << nickname << "" << "too short: 0 of at least 1 character";
        QTest::newRow("nickname leading space") << nickname << " Nick" << "may not start with  ";
        QTest::newRow("nickname two spaces") << nickname << "Ni  ck" << "may not have \"  \" together";
        QTest::newRow("nickname control") << nickname << "Ni\u0007ck" << "U+0007 not allowed";

        const QString tiktok = QStringLiteral("TikTok username");
        QTest::newRow("tiktok fits") << tiktok << ".Nick_1" << "";
        QTest::newRow("tiktok dash") << tiktok << "Ni-ck" << "- (U+002D) not allowed";
        QTest::newRow("tiktok last dot") << tiktok << "Nick." << "may not end with .";

        const QString psn = QStringLiteral("PlayStation online ID");
        QTest::newRow("psn shortest") << psn << "N-_" << "";
        QTest::newRow("psn longest") << psn << repeated("a", 16) << "";
        QTest::newRow("psn too short") << psn << "Ni" << "too short: 2 of at least 3 characters";
        QTest::newRow("psn too long") << psn << repeated("a", 17) << "too long: 17 of 16 characters";
        QTest::newRow("psn dot") << psn << "Ni.ck" << ". (U+002E) not allowed";

        const QString youtube = QStringLiteral("YouTube handle");
        QTest::newRow("youtube latin") << youtube << "Nick.Name_1-2" << "";
        QTest::newRow("youtube accents") << youtube << QStringLiteral("Ren\u00e9e\u00b7x") << "";
        QTest::newRow("youtube devanagari") << youtube << QStringLiteral("\u0928\u093F\u0915") << "";
        QTest::newRow("youtube too short") << youtube << "ab" << "too short: 2 of at least 3 characters";
        QTest::newRow("youtube too long") << youtube << repeated("a", 31) << "too long: 31 of 30 characters";
        QTest::newRow("youtube symbol") << youtube << "Nick!" << "! (U+0021) not allowed";

        const QString xbox = QStringLiteral("Xbox gamertag");
        QTest::newRow("xbox twelve accented") << xbox << repeated(QStringLiteral("e\u0301"), 12) << "";
        QTest::newRow("xbox thirteen") << xbox << repeated(QStringLiteral("e\u0301"), 13) << "too long: 13 of 12 characters";
        QTest::newRow("xbox space") << xbox << "Major Nelson" << "";

        const QString classic = QStringLiteral("Xbox classic gamertag");
        QTest::newRow("classic gamertag") << classic << "Major Nelson,1" << "";
        QTest::newRow("classic too long") << classic << repeated("a", 16) << "too long: 16 of 15 characters";
        QTest::newRow("classic accent") << classic << QStringLiteral("Ren\u00e9") << QStringLiteral("\u00e9 (U+00E9) not allowed");

        const QString telegram = QStringLiteral("Telegram username");
        QTest::newRow("telegram shortest") << telegram << "Ni_ck" << "";
        QTest::newRow("telegram longest") << telegram << repeated("a", 32) << "";
        QTest::newRow("telegram too short") << telegram << "Nick" << "too short: 4 of at least 5 characters";
        QTest::newRow("telegram too long") << telegram << repeated("a", 33) << "too long: 33 of 32 characters";
        QTest::newRow("telegram dot") << telegram << "Nick.name" << ". (U+002E) not allowed";
    }

    void rules()
    {
        QFETCH(QString, target);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        QCOMPARE(shippedTarget(target).firstProblem(text), problem);
    }

    void lengthUnits_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        const QString accented = QStringLiteral("e\u0301\U0001D400"); // e, combining acute, bold A
        QTest::newRow("code points") << "code points" << accented << 3;
        QTest::newRow("utf-16") << "UTF-16 units" << accented << 4;
        QTest::newRow("graphemes") << "graphemes" << accented << 2;
        QTest::newRow("utf-8") << "UTF-8 bytes" << accented << 1 + 2 + 4;
        QTest::newRow("utf-8 latin") << "UTF-8 bytes" << QStringLiteral("\u00e9") << 2;
    }

    void lengthUnits()
    {
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QFETCH(int, length);
        QString error;
        const std::optional<Target> target =
            parseTarget(QStringLiteral("name: T\nunit: %1\n").arg(unit), QStringLiteral("t.target"), &error);
        QVERIFY2(target, qPrintable(error));
        QCOMPARE(target->lengthOf(text), length);
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QTest::newRow("no name") << QByteArray("kind: username\n") << "bad.target: no 'name:' line";
        QTest::newRow("unknown key") << QByteArray("name: X\ncolour: red\n") << "bad.target: line 2: unknown key 'colour'";
        QTest::newRow("no colon") << QByteArray("name: X\n\n# note\nlength 3\n") << "bad.target: line 4: expected 'key: value'";
        QTest::newRow("bad length") << QByteArray("name: X\nlength: 16-3\n")
                                    << "bad.target: line 2: the length must read MIN-MAX, such as 3-16, not '16-3'";
        QTest::newRow("bad unit") << QByteArray("name: X\nunit: letters\n")
                                  << "bad.target: line 2: the unit must be 'code points', 'UTF-16 units', 'graphemes' or 'UTF-8 bytes', not 'letters'";
        QTest::newRow("bad item") << QByteArray("name: X\nallow: a-z ab\n")
                                  << "bad.target: line 2: 'ab' is not a character, a range, a category or 'printable'";
        QTest::newRow("backwards") << QByteArray("name: X\nnot-first: z-a\n") << "bad.target: line 2: the range 'z-a' runs backwards";
        QTest::newRow("category") << QByteArray("name: X\nallow: \\p{Xx}\n") << "bad.target: line 2: '\\p{Xx}' is no Unicode category";
        QTest::newRow("twice") << QByteArray("name: X\nname: Y\n") << "bad.target: line 2: 'name' given twice";
        QTest::newRow("not utf-8") << QByteArray("name: \xff\xfe\n") << "bad.target: not UTF-8 text";
    }

    void refusedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.target"));
        writeFile(path, content);
        writeFile(dir.filePath(QStringLiteral("good.target")), "name: Good\nlength: 1-4\n");
        const TargetList list = loadTargets({dir.path()});
        QCOMPARE(list.errors, QStringList{dir.filePath(error)});
        // The other file still loads.
        QCOMPARE(list.targets.size(), std::size_t(1));
        QCOMPARE(list.targets.front().name, QStringLiteral("Good"));
    }

    void note_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("note");
        QTest::newRow("fits both") << "abcd" << "Fits: Long, Short";
        QTest::newRow("fits one") << "abcdef" << "Fits: Long\nShort: too long: 6 of 5 characters";
        QTest::newRow("one reason for both") << "ab!" << "Fits no target\nLong, Short: ! (U+0021) not allowed";
        QTest::newRow("a reason each") << "abcdef!" << "Fits no target\nLong: ! (U+0021) not allowed\nShort: too long: 7 of 5 characters";
    }

    void note()
    {
        QFETCH(QString, text);
        QFETCH(QString, note);
        QString error;
        std::vector<Target> targets;
        targets.push_back(*parseTarget(QStringLiteral("name: Long\nallow: a-z\n"), QStringLiteral("long.target"), &error));
        targets.push_back(*parseTarget(QStringLiteral("name: Short\nlength: 1-5\nallow: a-z\n"), QStringLiteral("short.target"), &error));
        QCOMPARE(targetsNote(text, targets), note);
        QCOMPARE(targetsNote(text, {}), QString());
    }

    void userTargetReplacesShipped()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("mine.target")), "name: epic games display name\nlength: 1-99\n");
        const TargetList list = loadTargets({TargetsDir, dir.path()});
        QCOMPARE(list.targets.size(), shipped().targets.size());
        QCOMPARE(findTarget(list, QStringLiteral("Epic Games display name"))->maxLength, 99);
    }

    void everyVariantFits_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("style");
        for (const Target &target : shipped().targets) {
            for (const char *style : {"Classic", "Mixed", "Bold", "Fraktur", "Upside Down", "Zalgo"})
                QTest::newRow(qPrintable(target.name + u'/' + QLatin1String(style))) << target.name << QString::fromLatin1(style);
        }
    }

    void everyVariantFits()
    {
        QFETCH(QString, target);
        QFETCH(QString, style);
        const Target &rules = shippedTarget(target);
        const VariantMaker maker(styleTable(style), &rules);
        ClockRandom random;
        int made = 0;
        for (const QString &nick : {QStringLiteral("nickname"), QStringLiteral("Nick"), QStringLiteral("zorbel_fan"),
                                    QStringLiteral("Ren\u00e9e99")}) {
            if (!maker.problem(nick, DecorationRule::ofRandomWidth(), random).isEmpty())
                continue;
            for (int width : {0, 1, 5, 10}) {
                for (int i = 0; i < 50; ++i) {
                    const QString variant = maker.next(nick, DecorationRule::ofWidth(width), random);
                    QVERIFY2(rules.firstProblem(variant).isEmpty(),
                             qPrintable(QStringLiteral("'%1' for '%2': %3").arg(variant, nick, rules.firstProblem(variant))));
                    ++made;
                }
            }
        }
        // "nickname" fits every shipped target as it is.
        QVERIFY(made > 0);
    }

    // A style read upside down or in a mirror writes the nick backwards for a target too.
    void backwardsStylesStayBackwards_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Upside Down") << "Upside Down" << QStringLiteral("[\u0196 x\u01DD\uA4E4]");
        QTest::newRow("Mirrored") << "Mirrored" << QStringLiteral("[1 x\u0258\u042F]");
    }
    void backwardsStylesStayBackwards()
    {
        QFETCH(QString, style);
        QFETCH(QString, expected);
        const VariantMaker maker(styleTable(style), &shippedTarget(QStringLiteral("Discord nickname")));
        const DecorationPair own{QStringLiteral("["), QStringLiteral("]")};
        ClockRandom random;
        QCOMPARE(maker.problem(QStringLiteral("Rex 1"), DecorationRule::ofPair(own), random), QString());
        QCOMPARE(maker.next(QStringLiteral("Rex 1"), DecorationRule::ofPair(own), random), expected);
    }

    void decoratesWhereAllowed()
    {
        // The nickname takes any printable decoration, so some variants have one; Epic's
        // punctuation may neither start nor end a name, so none there has any.
        ClockRandom random;
        const VariantMaker loose(styleTable(QStringLiteral("Bold")), &shippedTarget(QStringLiteral("Discord nickname")));
        const VariantMaker strict(styleTable(QStringLiteral("Classic")), &shippedTarget(QStringLiteral("Epic Games display name")));
        int framed = 0;
        for (int i = 0; i < 50; ++i) {
            framed += loose.next(QStringLiteral("Nick"), DecorationRule::ofWidth(3), random).size() > 4 * 2 ? 1 : 0;
            QCOMPARE(strict.next(QStringLiteral("Nick"), DecorationRule::ofWidth(3), random).size(), 4);
        }
        QVERIFY(framed > 0);
    }

    void backwardsStyleStaysBackwards()
    {
        // Upside Down writes the nick backwards, and so it does for a target.
        ClockRandom random;
        const VariantMaker maker(styleTable(QStringLiteral("Upside Down")), &shippedTarget(QStringLiteral("Discord nickname")));
        const PlainReader reader = plainReaderOf(nullptr, StylesDir, QStringLiteral(ZORBEL2_LETTERS_DAT));
        for (int i = 0; i < 20; ++i)
            QCOMPARE(reader.read(maker.next(QStringLiteral("Nick"), DecorationRule::ofRandomWidth(), random)), QStringLiteral("Nick"));
    }

    void decorationsShrinkToFit()
    {
        // The classic gamertag takes only the comma of the decoration characters, and 15
        // characters: ten a side around a four-letter nick shrink to five.
        ClockRandom random;
        const VariantMaker maker(styleTable(QStringLiteral("Classic")), &shippedTarget(QStringLiteral("Xbox classic gamertag")));
        for (int i = 0; i < 20; ++i) {
            const QString variant = maker.next(QStringLiteral("Nick"), DecorationRule::ofWidth(10), random);
            QVERIFY2(variant.size() == 14 && variant.startsWith(QLatin1String(",,,,,")) && variant.endsWith(QLatin1String(",,,,,")),
                     qPrintable(variant));
        }
    }

    void cannotFit_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("problem");
        const QString epic = QStringLiteral("Epic Games display name");
        const QString classic = QStringLiteral("Classic");
        QTest::newRow("too long") << epic << "ThisNickIsFarTooLong" << QString() << classic << "too long: 20 of 16 characters";
        QTest::newRow("refused character") << epic << "Nick!" << QString() << classic << "! (U+0021) not allowed";
        // Classic gives N the small n, which a Discord username takes; Fraktur gives none.
        QTest::newRow("small look-alike") << "Discord username" << "Nick" << QString() << classic << "";
        QTest::newRow("no look-alike") << "Discord username" << "Nick" << QString() << "Fraktur"
                                       << "N (U+004E) not allowed, nor any look-alike of it";
        QTest::newRow("own pair") << epic << "Nick" << QStringLiteral("\u00ab") << classic << "left side: \u00ab (U+00AB) not allowed";
        QTest::newRow("own pair first") << epic << "Nick" << "_" << classic << "may not start with _";
        QTest::newRow("empty") << "Discord nickname" << "" << QString() << classic << "no nick";
    }

    void cannotFit()
    {
        QFETCH(QString, target);
        QFETCH(QString, nick);
        QFETCH(QString, left);
        QFETCH(QString, style);
        QFETCH(QString, problem);
        const VariantMaker maker(styleTable(style), &shippedTarget(target));
        ClockRandom random;
        const DecorationPair own{left, left.isNull() ? QString() : QStringLiteral("x")};
        QCOMPARE(maker.problem(nick, left.isNull() ? DecorationRule::ofRandomWidth() : DecorationRule::ofPair(own), random),
                 problem);
    }
};

QTEST_GUILESS_MAIN(TestTargets)
#include "tst_targets.moc"

// Target files, the rule engine against each shipped target's own rules, and variants
// made for a target.
#include <Engine.h>

#include <FileFixture.h>

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A target of these rule lines finds this first problem in the text.
void compareFirstProblem(const QString &rules, const QString &text, const QString &problem)
{
    QString error;
    const std::optional<Target> target = parseTarget(QStringLiteral("name: T\n") + rules + u'\n', QStringLiteral("t.target"), &error);
    QVERIFY2(target, qPrintable(error));
    QCOMPARE(target->firstProblem(text), problem);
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
        QVERIFY2(shipped().targets.size() >= 20, qPrintable(QString::number(shipped().targets.size())));
        for (const Target &target : shipped().targets) {
            const QStringList pages = target.source.split(u' ', Qt::SkipEmptyParts);
            QVERIFY2(!pages.isEmpty(), qPrintable(target.name + QStringLiteral(": no source")));
            for (const QString &page : pages) {
                const QUrl url(page, QUrl::StrictMode);
                QVERIFY2(url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty(),
                         qPrintable(target.name + QStringLiteral(": not an address: ") + page));
            }
            QVERIFY2(QDate::fromString(target.checked, Qt::ISODate).isValid(),
                     qPrintable(target.name + QStringLiteral(": checked is no date: ") + target.checked));
            QVERIFY2(!target.kind.isEmpty(), qPrintable(target.name + QStringLiteral(": no kind")));
        }
    }

    // Each shipped target against its own source, line by line: the file names the page.
    void rules_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem"); // empty: it fits

        // "3-16 characters long"; A-Z, a-z, 0-9; "." "-" "_"; "Cannot begin or end with
        // punctuation characters"; "Cannot have a repeated sequence of any punctuation".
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

        // 2-32; "cannot contain the following substrings: @, #, :, ```, discord"; "cannot
        // be: everyone, here"; small letters, digits, "_" and "." with no two dots.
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

        // "most valid unicode characters", "some zero-width and non-rendering characters"
        // limited; 1-32; trimmed of leading, trailing and excessive internal whitespace.
        const QString nickname = QStringLiteral("Discord nickname");
        QTest::newRow("nickname fraktur") << nickname << QStringLiteral("\U0001D511\U0001D526\U0001D520\U0001D528") << "";
        QTest::newRow("nickname one") << nickname << "N" << "";
        QTest::newRow("nickname longest") << nickname << repeated(QStringLiteral("\U0001D511"), 32) << "";
        QTest::newRow("nickname too long") << nickname << repeated(QStringLiteral("\U0001D511"), 33) << "too long: 33 of 32 characters";
        QTest::newRow("nickname empty") << nickname << "" << "too short: 0 of at least 1 character";
        QTest::newRow("nickname leading space") << nickname << " Nick" << "may not start with U+0020";
        QTest::newRow("nickname leading no-break space") << nickname << QStringLiteral("\u00a0Nick") << "may not start with U+00A0";
        QTest::newRow("nickname trailing ideographic space") << nickname << QStringLiteral("Nick\u3000") << "may not end with U+3000";
        QTest::newRow("nickname two spaces") << nickname << "Ni  ck" << "may not have U+0020 next to U+0020";
        QTest::newRow("nickname one inner space") << nickname << "Ni ck" << "";
        QTest::newRow("nickname only a Hangul filler") << nickname << QStringLiteral("\u3164") << "may not start with U+3164";
        QTest::newRow("nickname only a blank Braille pattern") << nickname << QStringLiteral("\u2800") << "may not start with U+2800";
        QTest::newRow("nickname zero-width space") << nickname << QStringLiteral("Ni\u200bck") << "U+200B not allowed";
        QTest::newRow("nickname joiner between letters") << nickname << QStringLiteral("Ni\u200dck") << "U+200D not allowed";
        QTest::newRow("nickname family emoji") << nickname
                                               << QStringLiteral("\U0001F468\u200d\U0001F469\u200d\U0001F467\u200d\U0001F466 Nick") << "";
        QTest::newRow("nickname flag of England") << nickname
                                                  << QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F")
                                                  << "";
        QTest::newRow("nickname stray tag") << nickname << QStringLiteral("Nick\U000E0067") << "U+E0067 not allowed";
        QTest::newRow("nickname Unicode 15 emoji") << nickname << QStringLiteral("Nick\U0001FAE8") << "";
        QTest::newRow("nickname control") << nickname << "Ni\u0007ck" << "U+0007 not allowed";

        // letters, digits, "_" and "."; "periods can't be put at the end".
        const QString tiktok = QStringLiteral("TikTok username");
        QTest::newRow("tiktok fits") << tiktok << ".Nick_1" << "";
        QTest::newRow("tiktok dash") << tiktok << "Ni-ck" << "- (U+002D) not allowed";
        QTest::newRow("tiktok last dot") << tiktok << "Nick." << "may not end with .";

        // 3 to 16 characters of letters, digits, "-" and "_".
        const QString psn = QStringLiteral("PlayStation online ID");
        QTest::newRow("psn shortest") << psn << "N-_" << "";
        QTest::newRow("psn longest") << psn << repeated("a", 16) << "";
        QTest::newRow("psn too short") << psn << "Ni" << "too short: 2 of at least 3 characters";
        QTest::newRow("psn too long") << psn << repeated("a", 17) << "too long: 17 of 16 characters";
        QTest::newRow("psn dot") << psn << "Ni.ck" << ". (U+002E) not allowed";

        // 3-30; letters or numbers of a supported language, "_" "-" "." and the Latin
        // middle dot; left-to-right and right-to-left scripts not mixed (digits at the end
        // aside); Latin not with Cyrillic; only characters of a language.
        const QString youtube = QStringLiteral("YouTube handle");
        QTest::newRow("youtube latin") << youtube << "Nick.Name_1-2" << "";
        QTest::newRow("youtube accents") << youtube << QStringLiteral("Ren\u00e9e\u00b7x") << "";
        QTest::newRow("youtube devanagari") << youtube << QStringLiteral("\u0928\u093F\u0915") << "";
        QTest::newRow("youtube too short") << youtube << "ab" << "too short: 2 of at least 3 characters";
        QTest::newRow("youtube too long") << youtube << repeated("a", 31) << "too long: 31 of 30 characters";
        QTest::newRow("youtube symbol") << youtube << "Nick!" << "! (U+0021) not allowed";
        QTest::newRow("youtube latin with cyrillic") << youtube << QStringLiteral("nick\u043d\u0438\u043a")
                                                     << QStringLiteral("may not mix Latin with Cyrillic: \u043d (U+043D)");
        QTest::newRow("youtube hebrew with latin") << youtube << QStringLiteral("\u05e9\u05dc\u05d5\u05ddab")
                                                   << "may not mix Hebrew with Latin: a (U+0061)";
        QTest::newRow("youtube hebrew, digits at the end") << youtube << QStringLiteral("\u05e9\u05dc\u05d5\u05dd123") << "";
        QTest::newRow("youtube devanagari digit with latin") << youtube << QStringLiteral("abc\u0966")
                                                            << QStringLiteral("may not mix Latin with Devanagari: \u0966 (U+0966)");
        QTest::newRow("youtube devanagari digit with its letters") << youtube << QStringLiteral("\u0928\u093F\u0915\u0966") << "";
        QTest::newRow("youtube japanese") << youtube << QStringLiteral("\u3072\u3089\u304c\u306a\u6f22\u5b57") << "";
        QTest::newRow("youtube korean") << youtube << QStringLiteral("\ud55c\uad6d\u6f22\u5b57") << "";
        QTest::newRow("youtube fraktur") << youtube << QStringLiteral("-.._-\U0001D511\U0001D526\U0001D520\U0001D528-_..-")
                                         << QStringLiteral("\U0001D511 (U+1D511) not allowed: a compatibility form of N");
        QTest::newRow("youtube fullwidth") << youtube << QStringLiteral("\uff2eick")
                                           << QStringLiteral("\uff2e (U+FF2E) not allowed: a compatibility form of N");
        QTest::newRow("youtube circled") << youtube << QStringLiteral("\u24c3ick") << QStringLiteral("\u24c3 (U+24C3) not allowed");

        // 12 characters, each with at most one diacritic, 97 bytes with the null; the
        // characters of the table of ranges, the reserved symbols left out.
        const QString xbox = QStringLiteral("Xbox gamertag");
        QTest::newRow("xbox twelve accented") << xbox << repeated(QStringLiteral("\u00e9"), 12) << "";
        QTest::newRow("xbox thirteen") << xbox << repeated(QStringLiteral("\u00e9"), 13) << "too long: 13 of 12 characters";
        QTest::newRow("xbox space") << xbox << "Major Nelson" << "";
        QTest::newRow("xbox apostrophe") << xbox << "O'Neil" << "";
        QTest::newRow("xbox accent as a mark") << xbox << QStringLiteral("Rene\u0301e") << "U+0301 not allowed";
        QTest::newRow("xbox zalgo") << xbox << QStringLiteral("N\u0300\u0301\u0302ick") << "U+0300 not allowed";
        QTest::newRow("xbox thai, one diacritic") << xbox << QStringLiteral("\u0e01\u0e35") << "";
        QTest::newRow("xbox thai, two diacritics") << xbox << QStringLiteral("\u0e01\u0e35\u0e48")
                                                   << QStringLiteral("too many marks on \u0e01 (U+0E01): 2 of at most 1");
        QTest::newRow("xbox reserved symbol") << xbox << QStringLiteral(")\\/;\U0001D511\U0001D526\U0001D520\U0001D528;\\/(")
                                              << ") (U+0029) not allowed";
        QTest::newRow("xbox reserved latin-1") << xbox << QStringLiteral("Nick\u00bf") << QStringLiteral("\u00bf (U+00BF) not allowed");
        QTest::newRow("xbox no-break space") << xbox << QStringLiteral("Ni\u00a0ck") << "U+00A0 not allowed";
        QTest::newRow("xbox multiplication sign, in 00C0-00F6") << xbox << QStringLiteral("N\u00d7") << "";
        QTest::newRow("xbox division sign, left out") << xbox << QStringLiteral("N\u00f7") << QStringLiteral("\u00f7 (U+00F7) not allowed");
        QTest::newRow("xbox emoji") << xbox << QStringLiteral("Nick\U0001F600") << QStringLiteral("\U0001F600 (U+1F600) not allowed");
        QTest::newRow("xbox test accounts") << xbox << QStringLiteral("\u0e2a\u0e10\u4f17\u043d\u044c\ucef4\ud4e8") << "";
        QTest::newRow("xbox hiragana and katakana") << xbox << QStringLiteral("\u3041\u30fa") << "";
        QTest::newRow("xbox greek after 0390-03CE") << xbox << QStringLiteral("\u03cf") << QStringLiteral("\u03cf (U+03CF) not allowed");

        // "only ASCII characters a-z, A-Z, 0-9, comma (,), and space"; 15 characters.
        const QString classic = QStringLiteral("Xbox classic gamertag");
        QTest::newRow("classic gamertag") << classic << "Major Nelson,1" << "";
        QTest::newRow("classic too long") << classic << repeated("a", 16) << "too long: 16 of 15 characters";
        QTest::newRow("classic accent") << classic << QStringLiteral("Ren\u00e9") << QStringLiteral("\u00e9 (U+00E9) not allowed");

        // A-z, 0-9 and "_", 5-32; a letter first, no "_" last, no "__"; not starting with
        // the reserved words.
        const QString telegram = QStringLiteral("Telegram username");
        QTest::newRow("telegram shortest") << telegram << "Ni_ck" << "";
        QTest::newRow("telegram longest") << telegram << repeated("a", 32) << "";
        QTest::newRow("telegram too short") << telegram << "Nick" << "too short: 4 of at least 5 characters";
        QTest::newRow("telegram too long") << telegram << repeated("a", 33) << "too long: 33 of 32 characters";
        QTest::newRow("telegram dot") << telegram << "Nick.name" << ". (U+002E) not allowed";
        QTest::newRow("telegram digit first") << telegram << "1nick" << "may not start with 1";
        QTest::newRow("telegram decorated") << telegram << "_____n1Ck_____" << "may not have \"__\" together";
        QTest::newRow("telegram decorated once") << telegram << "_n1Ck_" << "may not start with _";
        QTest::newRow("telegram underscore last") << telegram << "nick_" << "may not end with _";
        QTest::newRow("telegram two underscores") << telegram << "ni__ck" << "may not have \"__\" together";
        QTest::newRow("telegram reserved start") << telegram << "AdminNick" << "may not start with \"admin\"";
        QTest::newRow("telegram telegraph") << telegram << "telegraph1" << "may not start with \"telegraph\"";
        QTest::newRow("telegram reserved word inside") << telegram << "myadmin" << "";

        // screen_name "typically a maximum of 15 characters"; a mention's [a-zA-Z0-9_].
        const QString x = QStringLiteral("X handle");
        QTest::newRow("x fits") << x << "jack_99" << "";
        QTest::newRow("x longest") << x << repeated("a", 15) << "";
        QTest::newRow("x too long") << x << repeated("a", 16) << "too long: 16 of 15 characters";
        QTest::newRow("x dot") << x << "ja.ck" << ". (U+002E) not allowed";
        QTest::newRow("x accent") << x << QStringLiteral("j\u00e1ck") << QStringLiteral("\u00e1 (U+00E1) not allowed");

        // 39 characters; alphanumeric and dashes; no dash first or last, nor two in a row.
        const QString github = QStringLiteral("GitHub username");
        QTest::newRow("github fits") << github << "mona-the-octocat" << "";
        QTest::newRow("github longest") << github << repeated("a", 39) << "";
        QTest::newRow("github too long") << github << repeated("a", 40) << "too long: 40 of 39 characters";
        QTest::newRow("github dash first") << github << "-mona" << "may not start with -";
        QTest::newRow("github dash last") << github << "mona-" << "may not end with -";
        QTest::newRow("github two dashes") << github << "mona--lisa" << "may not have \"--\" together";
        QTest::newRow("github dot") << github << "mona.the.octocat" << ". (U+002E) not allowed";
        QTest::newRow("github underscore") << github << "mona_lisa" << "_ (U+005F) not allowed";

        // [\w-]{3,20} that str() takes: ASCII letters, digits, "_" and "-".
        const QString reddit = QStringLiteral("Reddit username");
        QTest::newRow("reddit fits") << reddit << "a-b_c9" << "";
        QTest::newRow("reddit too short") << reddit << "ab" << "too short: 2 of at least 3 characters";
        QTest::newRow("reddit longest") << reddit << repeated("a", 20) << "";
        QTest::newRow("reddit too long") << reddit << repeated("a", 21) << "too long: 21 of 20 characters";
        QTest::newRow("reddit non-ascii letter") << reddit << QStringLiteral("\u00f1andu") << QStringLiteral("\u00f1 (U+00F1) not allowed");
        QTest::newRow("reddit space") << reddit << "a b c" << "U+0020 not allowed";

        // /\A[a-z0-9_]+\z/i, at most 30.
        const QString mastodon = QStringLiteral("Mastodon username");
        QTest::newRow("mastodon fits") << mastodon << "Gargron_1" << "";
        QTest::newRow("mastodon one") << mastodon << "a" << "";
        QTest::newRow("mastodon longest") << mastodon << repeated("a", 30) << "";
        QTest::newRow("mastodon too long") << mastodon << repeated("a", 31) << "too long: 31 of 30 characters";
        QTest::newRow("mastodon dot") << mastodon << "gar.gron" << ". (U+002E) not allowed";
        QTest::newRow("mastodon dash") << mastodon << "gar-gron" << "- (U+002D) not allowed";

        // at most 30 characters of any text, stripped before it is saved.
        const QString display = QStringLiteral("Mastodon display name");
        QTest::newRow("display name fits") << display << QStringLiteral("Eugen \U0001F418") << "";
        QTest::newRow("display name longest") << display << repeated(QStringLiteral("\u00e9"), 30) << "";
        QTest::newRow("display name too long") << display << repeated("a", 31) << "too long: 31 of 30 characters";
        QTest::newRow("display name space first") << display << " Eugen" << "may not start with U+0020";
        QTest::newRow("display name space last") << display << "Eugen " << "may not end with U+0020";

        // ASCII letters, digits and hyphens, no hyphen first or last; no dot; 3-18.
        const QString bluesky = QStringLiteral("Bluesky handle");
        QTest::newRow("bluesky fits") << bluesky << "alice-b" << "";
        QTest::newRow("bluesky too short") << bluesky << "ab" << "too short: 2 of at least 3 characters";
        QTest::newRow("bluesky longest") << bluesky << repeated("a", 18) << "";
        QTest::newRow("bluesky too long") << bluesky << repeated("a", 19) << "too long: 19 of 18 characters";
        QTest::newRow("bluesky dot") << bluesky << "al.ice" << ". (U+002E) not allowed";
        QTest::newRow("bluesky hyphen first") << bluesky << "-alice" << "may not start with -";
        QTest::newRow("bluesky hyphen last") << bluesky << "alice-" << "may not end with -";
        QTest::newRow("bluesky hyphens inside") << bluesky << "al--ice" << "";
        QTest::newRow("bluesky underscore") << bluesky << "alice_b" << "_ (U+005F) not allowed";

        // a-z, 0-9, ".", "_", "=", "-", "/" and "+", not empty; the whole ID 255 bytes.
        const QString matrix = QStringLiteral("Matrix user ID localpart");
        QTest::newRow("matrix fits") << matrix << "a.b_c=d-e/f+g9" << "";
        QTest::newRow("matrix capital") << matrix << "Alice" << "A (U+0041) not allowed: small letters only";
        QTest::newRow("matrix space") << matrix << "al ice" << "U+0020 not allowed";
        QTest::newRow("matrix longest") << matrix << repeated("a", 252) << "";
        QTest::newRow("matrix too long") << matrix << repeated("a", 253) << "too long: 253 of 252 bytes";

        // ( letter / special ) *8( letter / digit / special / "-" ).
        const QString irc = QStringLiteral("IRC nickname");
        QTest::newRow("irc fits") << irc << "Wiz" << "";
        QTest::newRow("irc specials") << irc << "[Wiz]^`|-" << "";
        QTest::newRow("irc backslash and braces") << irc << "{\\_}" << "";
        QTest::newRow("irc digit first") << irc << "9lives" << "may not start with 9";
        QTest::newRow("irc dash first") << irc << "-dash" << "may not start with -";
        QTest::newRow("irc longest") << irc << repeated("a", 9) << "";
        QTest::newRow("irc too long") << irc << repeated("a", 10) << "too long: 10 of 9 characters";
        QTest::newRow("irc dot") << irc << "Wiz.x" << ". (U+002E) not allowed";

        // 3-12; accented characters; numbers, not first; mixed capitals; no spaces or symbols.
        const QString battletag = QStringLiteral("Battle.net BattleTag");
        QTest::newRow("battletag capitals") << battletag << "ZeRgRuSh" << "";
        QTest::newRow("battletag accented") << battletag << QStringLiteral("Ren\u00e9e") << "";
        QTest::newRow("battletag number later") << battletag << "Zerg1" << "";
        QTest::newRow("battletag number first") << battletag << "1Zerg" << "may not start with 1";
        QTest::newRow("battletag space") << battletag << "Ze rg" << "U+0020 not allowed";
        QTest::newRow("battletag symbol") << battletag << "Zerg#1" << "# (U+0023) not allowed";
        QTest::newRow("battletag too short") << battletag << "Ze" << "too short: 2 of at least 3 characters";
        QTest::newRow("battletag too long") << battletag << repeated("a", 13) << "too long: 13 of 12 characters";
        QTest::newRow("battletag fullwidth") << battletag << QStringLiteral("\uff3aerg")
                                             << QStringLiteral("\uff3a (U+FF3A) not allowed: a compatibility form of Z");

        // "Game Names must be 3-16 alphanumeric characters long".
        const QString riot = QStringLiteral("Riot ID game name");
        QTest::newRow("riot fits") << riot << "EarlGreyTeemo" << "";
        QTest::newRow("riot longest") << riot << repeated("a", 16) << "";
        QTest::newRow("riot too long") << riot << repeated("a", 17) << "too long: 17 of 16 characters";
        QTest::newRow("riot too short") << riot << "ab" << "too short: 2 of at least 3 characters";
        QTest::newRow("riot space") << riot << "Earl Grey" << "U+0020 not allowed";
        QTest::newRow("riot underscore") << riot << "Earl_Grey" << "_ (U+005F) not allowed";

        // 32 UTF-16 units, 128 bytes of UTF-8.
        const QString steam = QStringLiteral("Steam profile name");
        QTest::newRow("steam fits") << steam << QStringLiteral("Gabe \u2764") << "";
        QTest::newRow("steam longest") << steam << repeated(QStringLiteral("\u20ac"), 32) << "";
        QTest::newRow("steam too long") << steam << repeated("a", 33) << "too long: 33 of 32 UTF-16 units";
        QTest::newRow("steam astral") << steam << repeated(QStringLiteral("\U0001D400"), 16) << "";
        QTest::newRow("steam astral too long") << steam << repeated(QStringLiteral("\U0001D400"), 17) << "too long: 34 of 32 UTF-16 units";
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
        // Pairs and lone halves, each one code point.
        QTest::newRow("code points, pairs") << "code points" << QStringLiteral("a\U0001D400\U0001D401") << 3;
        QTest::newRow("code points, a lone half") << "code points" << (QString(QChar(0xD835)) + u'a') << 2;
        // Clusters of one code point each, above U+0300 too, and those that join.
        QTest::newRow("graphemes, one each above U+0300") << "graphemes" << QStringLiteral("\u20AC\u2020\u03A9") << 3;
        QTest::newRow("graphemes, astral one each") << "graphemes" << QStringLiteral("\U0001D400\U0001D401") << 2;
        QTest::newRow("graphemes, CR LF") << "graphemes" << QStringLiteral("a\r\nb") << 3;
        QTest::newRow("graphemes, a flag") << "graphemes" << QStringLiteral("x\U0001F1F8\U0001F1EA") << 2;
        QTest::newRow("graphemes, a joined family")
            << "graphemes" << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") << 1;
        QTest::newRow("graphemes, a skin tone") << "graphemes" << QStringLiteral("\U0001F44D\U0001F3FD!") << 2;
        QTest::newRow("graphemes, Hangul jamo") << "graphemes" << QStringLiteral("\u1100\u1161\u11A8") << 1;
        QTest::newRow("graphemes, a spacing mark") << "graphemes" << QStringLiteral("\u0915\u093E") << 1;
        QTest::newRow("graphemes, a variation selector") << "graphemes" << QStringLiteral("\u2764\uFE0F") << 1;
        // Astral characters beside a letter of an Indic script, with its vowel sign and
        // without: one cluster each all the same.
        QTest::newRow("graphemes, astral beside an Indic letter")
            << "graphemes" << QStringLiteral("\U0001F600\U0001F600\u0915") << 3;
        QTest::newRow("graphemes, astral beside an Indic syllable")
            << "graphemes" << QStringLiteral("\U0001F600\U0001F600\u0915\u093F") << 3;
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
        QTest::newRow("category") << QByteArray("name: X\nallow: \\p{Xx}\n")
                                  << "bad.target: line 2: '\\p{Xx}' names no Unicode category, script or property";
        QTest::newRow("property with more after it") << QByteArray("name: X\nallow: \\p{L}]\n")
                                                     << "bad.target: line 2: '\\p{L}]' is not a character, a range, a category or 'printable'";
        QTest::newRow("length beyond the largest") << QByteArray("name: X\nlength: 1-100001\n")
                                                   << "bad.target: line 2: a length may be at most 100000, not 100001";
        QTest::newRow("length far beyond the largest") << QByteArray("name: X\nlength: 1-99999999999\n")
                                                       << "bad.target: line 2: a length may be at most 100000, not 99999999999";
        QTest::newRow("minimum beyond the largest") << QByteArray("name: X\nlength: 0000200000-\n")
                                                    << "bad.target: line 2: a length may be at most 100000, not 200000";
        QTest::newRow("control character in the name") << QByteArray("name: X\x07Y\n")
                                                       << "bad.target: line 1: the name holds U+0007, which cannot be shown";
        QTest::newRow("tab in the kind") << QByteArray("name: X\nkind: user\tname\n")
                                         << "bad.target: line 2: the kind holds U+0009, which cannot be shown";
        QTest::newRow("line separator in the name") << QByteArray("name: X\xe2\x80\xa8Y\n")
                                                    << "bad.target: line 1: the name holds U+2028, which cannot be shown";
        QTest::newRow("escape in the source") << QByteArray("name: X\nsource: https://x\x1b[2J\n")
                                              << "bad.target: line 2: the source holds U+001B, which cannot be shown";
        QTest::newRow("a file of another kind") << QByteArray("root:x:0:0:root:/root:/bin/bash\nname: X\n")
                                                << "bad.target: line 1: not a target file: no 'key: value' line of one here";
        QTest::newRow("text with no colon first") << QByteArray("# comment\n\nhello world\n")
                                                  << "bad.target: line 3: not a target file: no 'key: value' line of one here";
        QTest::newRow("unknown key shown plainly") << QByteArray("name: X\nco\x01lour: red\n")
                                                   << "bad.target: line 2: unknown key 'coU+0001lour'";
        QTest::newRow("scripts") << QByteArray("name: X\nscripts: two\n") << "bad.target: line 2: scripts is 'one' or 'any', not 'two'";
        QTest::newRow("compatibility characters") << QByteArray("name: X\ncompatibility-characters: maybe\n")
                                                  << "bad.target: line 2: compatibility-characters is 'yes' or 'no', not 'maybe'";
        QTest::newRow("small letters") << QByteArray("name: X\nsmall-letters-only: si\n")
                                       << "bad.target: line 2: small-letters-only is 'yes' or 'no', not 'si'";
        QTest::newRow("negative marks") << QByteArray("name: X\nmarks-per-character: -1\n")
                                        << "bad.target: line 2: marks-per-character is a number from 0 to 99, not '-1'";
        QTest::newRow("too many marks") << QByteArray("name: X\nmarks-per-character: 100\n")
                                        << "bad.target: line 2: marks-per-character is a number from 0 to 99, not '100'";
        QTest::newRow("second length without a unit") << QByteArray("name: X\nsecond-length: -96\n")
                                                      << "bad.target: line 2: the second length must read MIN-MAX UNIT, such as -96 UTF-8 bytes, "
                                                         "with the unit 'code points', 'UTF-16 units', 'graphemes' or 'UTF-8 bytes', not '-96'";
        QTest::newRow("second length in letters") << QByteArray("name: X\nsecond-length: -96 letters\n")
                                                  << "bad.target: line 2: the second length must read MIN-MAX UNIT, such as -96 UTF-8 bytes, "
                                                     "with the unit 'code points', 'UTF-16 units', 'graphemes' or 'UTF-8 bytes', not '-96 letters'";
        QTest::newRow("second length backwards") << QByteArray("name: X\nsecond-length: 9-3 UTF-8 bytes\n")
                                                 << "bad.target: line 2: the length must read MIN-MAX, such as 3-16, not '9-3'";
        QTest::newRow("second length too large") << QByteArray("name: X\nsecond-length: -100001 UTF-8 bytes\n")
                                                 << "bad.target: line 2: a length may be at most 100000, not 100001";
        QTest::newRow("a name of a filler alone") << QByteArray("name: \xe3\x85\xa4\n")
                                                  << "bad.target: line 1: the name shows nothing: U+3164";
        QTest::newRow("a name of marks alone") << QByteArray("name: \xcc\x81\xcc\x81\n")
                                               << "bad.target: line 1: the name shows nothing: U+0301U+0301";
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

    // Keys, named items and the words of a value are read without regard to case.
    void wordsInAnyCase_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("yes") << "small-letters-only: Yes" << "Nick" << "N (U+004E) not allowed: small letters only";
        QTest::newRow("key and word in capitals") << "SMALL-LETTERS-ONLY: YES" << "Nick" << "N (U+004E) not allowed: small letters only";
        QTest::newRow("no") << "Small-Letters-Only: NO" << "Nick" << "";
        QTest::newRow("one script") << "Scripts: One" << QStringLiteral("ab\u0436") << QStringLiteral("may not mix Latin with Cyrillic: \u0436 (U+0436)");
        QTest::newRow("compatibility") << "compatibility-characters: No" << QStringLiteral("\u24b6b")
                                       << QStringLiteral("\u24b6 (U+24B6) not allowed: a compatibility form of A");
        QTest::newRow("printable") << "allow: PRINTABLE" << "Ni ck" << "";
        QTest::newRow("space") << "not-first: Space" << " Nick" << "may not start with U+0020";
        QTest::newRow("blank") << "not-last: BLANK" << QStringLiteral("Nick\u3164") << "may not end with U+3164";
        QTest::newRow("unit") << "unit: UTF-8 Bytes\nlength: -3" << QStringLiteral("\u00e9\u00e9") << "too long: 4 of 3 bytes";
        QTest::newRow("code point item") << "allow: u+0061-U+0063" << "abd" << "d (U+0064) not allowed";
        QTest::newRow("property") << "allow: \\p{script=greek}" << QStringLiteral("\u03b1b") << "b (U+0062) not allowed";
    }
    void wordsInAnyCase()
    {
        QFETCH(QString, line);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        compareFirstProblem(line, text, problem);
    }

    // A reason names what does not show by its code point, wherever it stands in it.
    void reasonsShowEveryCharacter_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        const QString compatibility = QStringLiteral("compatibility-characters: no");
        QTest::newRow("a form that is a space") << compatibility << QStringLiteral("Ni\u00a0ck")
                                                << "U+00A0 not allowed: a compatibility form of U+0020";
        QTest::newRow("an ideographic space") << compatibility << QStringLiteral("Nick\u3000")
                                              << "U+3000 not allowed: a compatibility form of U+0020";
        QTest::newRow("a form that starts with a space") << compatibility << QStringLiteral("Nick\u00a8")
                                                         << QStringLiteral("\u00a8 (U+00A8) not allowed: a compatibility form of U+0020 U+0308");
        QTest::newRow("a form that shows") << compatibility << QStringLiteral("\u2474Nick")
                                           << QStringLiteral("\u2474 (U+2474) not allowed: a compatibility form of (1)");
        QTest::newRow("a filler's form") << compatibility << QStringLiteral("Ni\u3164ck")
                                         << "U+3164 not allowed: a compatibility form of U+1160";
        QTest::newRow("a space first") << "not-first: blank" << " Nick" << "may not start with U+0020";
        QTest::newRow("a filler last") << "not-last: blank" << QStringLiteral("Nick\u2800") << "may not end with U+2800";
        QTest::newRow("two spaces") << "not-together: blank" << QStringLiteral("Ni\u00a0 ck") << "may not have U+00A0 next to U+0020";
        QTest::newRow("a mark on a space") << "marks-per-character: 0" << QStringLiteral("Ni \u0301ck")
                                           << "too many marks on U+0020: 1 of at most 0";
    }
    void reasonsShowEveryCharacter()
    {
        QFETCH(QString, rules);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        compareFirstProblem(rules, text, problem);
    }

    // Marks count on the character they sit on, whatever draws nothing between them.
    void marksOnOneCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("one") << QStringLiteral("Re\u0301ne") << "";
        QTest::newRow("two") << QStringLiteral("Re\u0301\u0301ne") << "too many marks on e (U+0065): 2 of at most 1";
        QTest::newRow("precomposed and one more") << QStringLiteral("R\u00e9\u0301ne")
                                                  << QStringLiteral("too many marks on \u00e9 (U+00E9): 2 of at most 1");
        QTest::newRow("a variation selector between") << QStringLiteral("Re\u0301\ufe0f\u0301ne")
                                                      << "too many marks on e (U+0065): 2 of at most 1";
        QTest::newRow("a grapheme joiner between") << QStringLiteral("Re\u0301\u034f\u0301ne")
                                                   << "too many marks on e (U+0065): 2 of at most 1";
        QTest::newRow("a joiner between") << QStringLiteral("Re\u0301\u200d\u0301ne")
                                          << "too many marks on e (U+0065): 2 of at most 1";
        QTest::newRow("one each side of a joiner") << QStringLiteral("e\u0301\u200de\u0301") << "";
        QTest::newRow("marks first") << QStringLiteral("\u0301\u0301ab") << "too many marks at the start: 2 of at most 1";
        QTest::newRow("a joined emoji") << QStringLiteral("\U0001F468\u200d\U0001F469\u200d\U0001F467") << "";
    }
    void marksOnOneCharacter()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        compareFirstProblem(QStringLiteral("allow: printable U+200D\nmarks-per-character: 1"), text, problem);
    }

    // Every rule kind of the fixture refuses its own text alone: with its line removed
    // the same text fits. A rule that is read and then dropped fails its row.
    void everyRuleLine_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("length") << "length" << "ab" << "too short: 2 of at least 3 characters";
        QTest::newRow("length, its maximum") << "length" << "abcdefghijklm" << "too long: 13 of 12 characters";
        QTest::newRow("unit") << "unit" << QStringLiteral("ae\u0301") << "too short: 2 of at least 3 characters";
        QTest::newRow("second-length") << "second-length" << repeated(QStringLiteral("\u0435"), 9) << "too long: 18 of 16 bytes";
        QTest::newRow("allow") << "allow" << "ab%" << "% (U+0025) not allowed";
        QTest::newRow("deny") << "deny" << "aqa" << "q (U+0071) not allowed";
        QTest::newRow("not-first") << "not-first" << "_ab" << "may not start with _";
        QTest::newRow("not-last") << "not-last" << "ab-" << "may not end with -";
        QTest::newRow("not-together") << "not-together" << "a..b" << "may not have \"..\" together";
        QTest::newRow("small-letters-only") << "small-letters-only" << "Abc" << "A (U+0041) not allowed: small letters only";
        QTest::newRow("scripts") << "scripts" << QStringLiteral("ab\u0436") << QStringLiteral("may not mix Latin with Cyrillic: \u0436 (U+0436)");
        QTest::newRow("compatibility-characters") << "compatibility-characters" << QStringLiteral("ab\U0001D51E")
                                                  << QStringLiteral("\U0001D51E (U+1D51E) not allowed: a compatibility form of a");
        QTest::newRow("marks-per-character") << "marks-per-character" << QStringLiteral("abce\u0301\u0301")
                                             << "too many marks on e (U+0065): 2 of at most 1";
        QTest::newRow("not-containing") << "not-containing" << "xbadx" << "may not contain \"bad\"";
        QTest::newRow("not-equal") << "not-equal" << "nobody" << "may not be \"nobody\"";
        QTest::newRow("not-starting-with") << "not-starting-with" << "admin1" << "may not start with \"admin\"";
    }
    void everyRuleLine()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        QFile file(QFINDTESTDATA("every-rule.target"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString whole = QString::fromUtf8(file.readAll());
        QStringList lines = whole.split(u'\n');
        const qsizetype line = lines.indexOf(QRegularExpression(QStringLiteral("^%1:.*").arg(QRegularExpression::escape(key))));
        QVERIFY2(line >= 0, qPrintable(key + QStringLiteral(": no such line in the fixture")));

        QString error;
        const std::optional<Target> with = parseTarget(whole, file.fileName(), &error);
        QVERIFY2(with, qPrintable(error));
        QCOMPARE(with->firstProblem(text), problem);

        lines.removeAt(line);
        const std::optional<Target> without = parseTarget(lines.join(u'\n'), file.fileName(), &error);
        QVERIFY2(without, qPrintable(error));
        QVERIFY2(without->firstProblem(text).isEmpty(),
                 qPrintable(QStringLiteral("without its line, still: ") + without->firstProblem(text)));
    }

    // A link to something that is no plain file is refused at once, not waited on; a
    // link to a file of another kind is refused without repeating what it holds; a
    // folder of a target's name is refused, not passed over.
    void linksToOtherFiles()
    {
        QTemporaryDir dir;
        const QString pipe = dir.filePath(QStringLiteral("pipe"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString pipeLink = dir.filePath(QStringLiteral("Pipe.target"));
        QVERIFY(QFile::link(pipe, pipeLink));
        const QString secret = dir.filePath(QStringLiteral("accounts"));
        writeFile(secret, "secret:x:1000:1000:Secret Person:/home/secret:/bin/sh\nname: X\n");
        const QString secretLink = dir.filePath(QStringLiteral("Accounts.target"));
        QVERIFY(QFile::link(secret, secretLink));
        writeFile(dir.filePath(QStringLiteral("Good.target")), "name: Good\n");
        const QString folder = dir.filePath(QStringLiteral("Folder.target"));
        QVERIFY(QDir().mkdir(folder));

        // Read on a thread of its own, so a read that waits for a writer fails here
        // instead of hanging the run.
        std::future<TargetList> reading = std::async(std::launch::async, [&] { return loadTargets({dir.path()}); });
        const bool done = reading.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        if (!done) {
            // Free the reader: opening the pipe for writing lets its open() return.
            const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        const TargetList list = reading.get();
        QVERIFY2(done, "reading a link to a named pipe waited for a writer");
        QCOMPARE(list.errors, (QStringList{
                                  secretLink + QStringLiteral(": line 1: not a target file: no 'key: value' line of one here"),
                                  folder + QStringLiteral(": a folder, not a target file"),
                                  pipeLink + QStringLiteral(": not a plain file (a pipe, a device or a socket)"),
                              }));
        QVERIFY(!list.errors.join(u'\n').contains(QLatin1String("secret:")));
        QCOMPARE(list.targets.size(), std::size_t(1));
        QCOMPARE(list.targets.front().name, QStringLiteral("Good"));
    }

    // A file's name with an escape, a bell or a line break in it is said by code point,
    // whichever reason refuses the file.
    void fileNamesShownPlainly()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("b\u001b[31m\nad.target")), "name: X\nlength: x\n");
        const QString pipe = dir.filePath(QStringLiteral("pipe"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link(pipe, dir.filePath(QStringLiteral("p\u0007ipe.target"))));
        writeFile(dir.filePath(QStringLiteral("Good \u00e9.target")), "name: Good\n");
        const TargetList list = loadTargets({dir.path()});
        QCOMPARE(list.errors,
                 (QStringList{
                     dir.filePath(QStringLiteral("bU+001B[31mU+000Aad.target: line 2: the length must read MIN-MAX, such as 3-16, not 'x'")),
                     dir.filePath(QStringLiteral("pU+0007ipe.target: not a plain file (a pipe, a device or a socket)")),
                 }));
        QCOMPARE(list.targets.size(), std::size_t(1));
        QCOMPARE(list.targets.front().file, dir.filePath(QStringLiteral("Good \u00e9.target")));
    }

    // Character properties come from the current Unicode data (ICU), not Qt's tables.
    void currentUnicodeData()
    {
        QVERIFY(CharacterProperties::isPrintable(0x1FAE8)); // shaking face, Unicode 15
        QVERIFY(!CharacterProperties::isPrintable(0x1FAFF)); // still unassigned
        CharClass letters;
        QCOMPARE(letters.parse(QStringLiteral("\\p{L}")), QString());
        QVERIFY(letters.contains(0x11F04)); // Kawi letter A, Unicode 15
        CharClass kawi;
        QCOMPARE(kawi.parse(QStringLiteral("\\p{Script=Kawi}")), QString());
        QVERIFY(kawi.contains(0x11F04));
        QVERIFY(!kawi.contains(U'a'));
    }

    void lengthRules_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("rule");
        QTest::newRow("one bound") << "Epic Games display name" << "3-16 characters";
        QTest::newRow("up to") << "X handle" << "up to 15 characters";
        QTest::newRow("characters and bytes") << "Xbox gamertag" << "up to 12 characters, up to 96 bytes";
        QTest::newRow("units and bytes") << "Steam profile name" << "up to 32 UTF-16 units, up to 128 bytes";
        QTest::newRow("bytes") << "Matrix user ID localpart" << "up to 252 bytes";
    }
    void lengthRules()
    {
        QFETCH(QString, target);
        QFETCH(QString, rule);
        QCOMPARE(shippedTarget(target).lengthRule(), rule);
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
        // Every shipped style, and Classic.
        QStringList styles{QStringLiteral("Classic")};
        for (const QString &file : QDir(StylesDir).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name))
            styles.append(file.chopped(4));
        QVERIFY(styles.size() > 20);
        for (const Target &target : shipped().targets) {
            for (const QString &style : styles)
                QTest::newRow(qPrintable(target.name + u'/' + style)) << target.name << style;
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

    // A target that refuses a backwards style's turned letters gets the nick written
    // forwards, its letters as they are: neither read from the end nor half turned.
    void backwardsOnlyWhereTurnedLettersFit_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("expected");
        const QString telegram = QStringLiteral("Telegram username");
        QTest::newRow("Telegram, Upside Down") << telegram << "Upside Down" << "Nicky" << "Nicky";
        QTest::newRow("Telegram, Mirrored") << telegram << "Mirrored" << "Rexxy" << "Rexxy";
        // u for n is a small letter, but the i has no turned form here.
        QTest::newRow("small letters, Upside Down") << "Discord username" << "Upside Down" << "nick" << "nick";
        QTest::newRow("any letter, Upside Down") << "Discord nickname" << "Upside Down" << "Nick"
                                                 << QStringLiteral("\u029E\u0254\u1D09N");
    }
    void backwardsOnlyWhereTurnedLettersFit()
    {
        QFETCH(QString, rules);
        QFETCH(QString, style);
        QFETCH(QString, nick);
        QFETCH(QString, expected);
        const VariantMaker maker(styleTable(style), &shippedTarget(rules));
        const DecorationRule bare = DecorationRule::ofPair(DecorationPair{QString(), QString()});
        ClockRandom random;
        QCOMPARE(maker.problem(nick, bare, random), QString());
        for (int i = 0; i < 10; ++i)
            QCOMPARE(maker.next(nick, bare, random), expected);
    }

    // Digits and accented letters take a style's look-alike where the target refuses
    // them as they are but takes the look-alike.
    void digitsAndAccentsStandIn_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("expected"); // the variant, when it can be made
        const QString noAsciiDigits = QStringLiteral("allow: \\p{L} \\p{Nd}\ndeny: 0-9");
        const QString noPrecomposed = QStringLiteral("allow: \\p{L} \\p{M}\ndeny: \u00e9");
        QTest::newRow("digit, bold") << noAsciiDigits << "Bold" << "Nick1" << ""
                                     << QStringLiteral("\U0001D40D\U0001D422\U0001D41C\U0001D424\U0001D7CF");
        QTest::newRow("digit, no style of digits") << noAsciiDigits << "Classic" << "Nick1" << "1 (U+0031) not allowed" << "";
        QTest::newRow("digit, style's refused too") << QStringLiteral("allow: \\p{L}") << "Bold" << "Nick1"
                                                    << "1 (U+0031) not allowed, nor any look-alike of it" << "";
        QTest::newRow("accented letter, bold") << noPrecomposed << "Bold" << QStringLiteral("Zo\u00e9") << ""
                                               << QStringLiteral("\U0001D419\U0001D428\U0001D41E\u0301");
        QTest::newRow("accented letter, Classic") << noPrecomposed << "Classic" << QStringLiteral("Zo\u00e9")
                                                  << QStringLiteral("\u00e9 (U+00E9) not allowed") << "";
        QTest::newRow("accented letter, mark refused") << QStringLiteral("allow: \\p{L}\ndeny: \u00e9") << "Bold"
                                                       << QStringLiteral("Zo\u00e9")
                                                       << QStringLiteral("\u00e9 (U+00E9) not allowed, nor any look-alike of it") << "";
    }
    void digitsAndAccentsStandIn()
    {
        QFETCH(QString, rules);
        QFETCH(QString, style);
        QFETCH(QString, nick);
        QFETCH(QString, problem);
        QFETCH(QString, expected);
        QString error;
        const std::optional<Target> target = parseTarget(QStringLiteral("name: T\n") + rules + u'\n', QStringLiteral("t.target"), &error);
        QVERIFY2(target, qPrintable(error));
        const VariantMaker maker(styleTable(style), &*target);
        const DecorationRule bare = DecorationRule::ofPair(DecorationPair{QString(), QString()});
        ClockRandom random;
        QCOMPARE(maker.problem(nick, bare, random), problem);
        if (!problem.isEmpty())
            return;
        for (int i = 0; i < 10; ++i) {
            const QString variant = maker.next(nick, bare, random);
            QCOMPARE(variant, expected);
            QCOMPARE(target->firstProblem(variant), QString());
        }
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

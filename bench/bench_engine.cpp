// Letters a second through the variant maker (letters only: an empty pair of the
// user's own), with the clock-seeded generator; then decorations a second; then the
// plain reading: building its reader, and lines read a second.
#include <Engine.h>

#include <QElapsedTimer>
#include <QTextStream>

#include <ctime>

namespace {
void benchLetters(const QString &name, const LetterTable &table, RandomSource &random,
                     const QString &nick = QStringLiteral("TheQuickBrownFoxJumps"))
{
    const int rounds = 500000;
    const VariantMaker maker(table);
    const DecorationRule noFrame = DecorationRule::ofPair({});
    qsizetype produced = 0;
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < rounds; ++i)
        produced += maker.next(nick, noFrame, random).size();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // On a machine shared with other work the wall clock undercounts; the process's own
    // processor time tells what the engine does on a core of its own.
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double letters = double(rounds) * double(nick.size());
    const auto millions = [letters](double s) { return qRound64(letters / s / 1e6 * 10) / 10.0; };
    QTextStream(stdout) << "Letters, " << name << ": " << millions(seconds)
                        << " million letters a second (" << millions(cpuSeconds)
                        << " per second of processor time; " << produced << " UTF-16 units made)\n";
}

// The plain reading: building the reader of every shipped table, and lines read a
// second, for variants of each shipped style and for ordinary text.
void benchPlainReading(RandomSource &random)
{
    const QString styles = QStringLiteral(ZORBEL2_STYLES_DIR);
    const QString classic = QStringLiteral(ZORBEL2_LETTERS_DAT);
    QElapsedTimer timer;
    timer.start();
    const int builds = 20;
    for (int i = 0; i < builds; ++i)
        plainReaderOf(nullptr, styles, classic);
    QTextStream(stdout) << "Plain reader of every shipped table: " << qRound64(double(timer.nsecsElapsed()) / builds / 1e4) / 100.0
                        << " ms to build\n";
    const PlainReader reader = plainReaderOf(nullptr, styles, classic);

    const auto benchLines = [&reader](const QString &name, const QStringList &lines) {
        const int rounds = 1000000 / int(lines.size()) + 1;
        qsizetype read = 0;
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpuStart = std::clock();
        for (int i = 0; i < rounds; ++i) {
            for (const QString &line : lines)
                read += reader.read(line).size();
        }
        const double count = double(rounds) * double(lines.size());
        const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        QTextStream(stdout) << "PlainReader::read, " << name << ": "
                            << qRound64(count / (double(clock.nsecsElapsed()) / 1e9) / 1e3) << " thousand lines a second ("
                            << qRound64(count / cpuSeconds / 1e3) << " per second of processor time; " << read << " units read)\n";
    };
    const QString nick = QStringLiteral("Zo\u00EB Gamer 1984");
    for (const StyleFile &file : styleFilesIn(styles)) {
        LetterTable style;
        loadLetterTable(style, file.path);
        const VariantMaker maker(style);
        QStringList lines;
        for (int i = 0; i < 64; ++i)
            lines.append(maker.next(nick, DecorationRule::ofRandomWidth(), random));
        benchLines(QStringLiteral("variants of ") + file.name, lines);
    }
    benchLines(QStringLiteral("ordinary text"), {QStringLiteral("[Clan]Nick"), QStringLiteral("Jos\u00E9 M\u00FCller"),
                                                 QStringLiteral("Stra\u00DFe 42"), QStringLiteral("xXSniperXx")});
}
} // namespace

int main(int argc, char *argv[])
{
    ClockRandom random;
    // "plain" measures the plain reading alone.
    if (argc > 1 && QByteArray(argv[1]) == "plain") {
        benchPlainReading(random);
        return 0;
    }
    LetterTable table;
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        const QChar upper(u'A' + n);
        table.store(n, QStringLiteral("%1 %2 4 @ /\\ |< %1%1 ").arg(upper, upper.toLower()));
    }
    benchLetters("Windows-1252 style", table, random);

    // A style of astral-plane characters with the cases apart: the bold, fraktur and
    // double-struck mathematical letters, each a surrogate pair.
    LetterTable astral;
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        for (const bool small : {false, true}) {
            QString line;
            for (const char32_t first : {U'\U0001D400', U'\U0001D56C', U'\U0001D538'}) {
                const char32_t code = first + char32_t(n + (small ? 26 : 0));
                line += QString::fromUcs4(&code, 1) + u' ';
            }
            if (small)
                astral.storeSmall(n, line);
            else
                astral.store(n, line);
        }
    }
    benchLetters("astral style, cases apart", astral, random);

    // Every shipped style, read from its file the way the program reads it, with a nick
    // of letters and one with digits and accented letters too.
    for (const StyleFile &file : styleFilesIn(QStringLiteral(ZORBEL2_STYLES_DIR))) {
        LetterTable style;
        if (loadLetterTable(style, file.path).filled != LetterTable::SlotCount)
            continue;
        const QString name = QStringLiteral("shipped style ") + file.name;
        benchLetters(name, style, random);
        benchLetters(name + QStringLiteral(", digits and accents"), style, random,
                        QStringLiteral("Zo\u00EB_\u00DCnal_Gamer_1234567"));
    }

    const int rounds = 500000;
    const VariantMaker maker{LetterTable()};
    QString decorations;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        decorations = maker.next(QString(), DecorationRule::ofRandomWidth(), random);
    QTextStream(stdout) << "decorations of a random width and their mirror images: "
                        << qRound64(rounds / (double(timer.nsecsElapsed()) / 1e9) / 1e3) << " thousand pairs a second\n";

    benchPlainReading(random);
    return 0;
}

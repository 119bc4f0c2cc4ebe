// Letters a second through the variant maker (letters only: an empty pair of the
// user's own), with the clock-seeded generator; then decorations a second.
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
} // namespace

int main()
{
    LetterTable table;
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        const QChar upper(u'A' + n);
        table.store(n, QStringLiteral("%1 %2 4 @ /\\ |< %1%1 ").arg(upper, upper.toLower()));
    }
    ClockRandom random;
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
    return 0;
}

// Letters a second through ModifyNick with the clock-seeded generator.
#include <Engine.h>

#include <QElapsedTimer>
#include <QTextStream>

int main()
{
    LetterTable table;
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        const QChar upper(u'A' + n);
        table.store(n, QStringLiteral("%1 %2 4 @ /\\ |< %1%1 ").arg(upper, upper.toLower()));
    }
    ClockRandom random;
    const QString nick = QStringLiteral("TheQuickBrownFoxJumps");
    const int rounds = 500000;
    qsizetype produced = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        produced += ModifyNick(nick, table, random).size();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double letters = double(rounds) * double(nick.size());
    QTextStream(stdout) << "ModifyNick: " << qRound64(letters / seconds / 1e6 * 10) / 10.0
                        << " million letters a second (" << produced << " characters made)\n";

    QString decorations;
    timer.restart();
    for (int i = 0; i < rounds; ++i)
        decorations = MirrorWeird(RandomWeirdChars(1, 0, random));
    QTextStream(stdout) << "RandomWeirdChars + MirrorWeird: "
                        << qRound64(rounds / (double(timer.nsecsElapsed()) / 1e9) / 1e3) << " thousand pairs a second\n";
    return 0;
}

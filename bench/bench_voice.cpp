// What the screen reader's voice costs: loading it, hearing a text, choosing the
// look-alikes heard as the nick once per nick, and making variants heard as the nick.
#include <Engine.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

namespace {
QTextStream out(stdout);

double millisecondsOf(QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}
} // namespace

int main()
{
    QElapsedTimer timer;
    timer.start();
    const QString problem = Voice::program().problem();
    out << "loading the voice: " << qRound(millisecondsOf(timer)) << " ms\n";
    if (!problem.isEmpty()) {
        out << "the voice is not available: " << problem << '\n';
        return 1;
    }

    // Each text once: a measurement asked for again is remembered, not made again.
    const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("plain"), QStringLiteral("Scarlet")},
        {QStringLiteral("Bold"), QStringLiteral("\U0001D412\U0001D41C\U0001D41A\U0001D42B\U0001D425\U0001D41E\U0001D42D")},
        {QStringLiteral("Upside Down"), QStringLiteral("\u0287\u01DDl\u0279\u0250\u0254S")},
    };
    for (const auto &[name, text] : texts) {
        const int rounds = 200;
        double spoken = 0;
        timer.restart();
        for (int i = 0; i < rounds; ++i)
            spoken += Voice::program().measure(text + QString::number(i).rightJustified(4, u'_'))->seconds;
        const double ms = millisecondsOf(timer) / rounds;
        out << "hearing a text, " << name << ": " << QString::number(ms, 'f', 2) << " ms ("
            << qRound(spoken / rounds / (ms / 1000)) << " times faster than spoken)\n";
    }

    const QDir styles(QStringLiteral(ZORBEL2_STYLES_DIR));
    for (const QString &style : {QStringLiteral("Mixed"), QStringLiteral("Zalgo"), QStringLiteral("Bold")}) {
        LetterTable table;
        loadLetterTable(table, styles.filePath(style + QStringLiteral(".dat")));
        // A nick of its own for each style, so nothing is remembered from the one before.
        const QString nick = QStringLiteral("Scarlet") + style.left(2).toLower();
        timer.restart();
        const HeardAsNick heard(Voice::program(), nick, table);
        const VariantMaker maker(table, nullptr, {&heard});
        out << "choosing what is heard as the nick, " << style << ": " << qRound(millisecondsOf(timer)) << " ms\n";

        ClockRandom random;
        const DecorationRule rule = DecorationRule::ofWidth(3);
        const int rounds = 300;
        timer.restart();
        for (int i = 0; i < rounds; ++i)
            maker.next(nick, rule, random);
        out << "variants heard as the nick, " << style << ": " << QString::number(millisecondsOf(timer) / rounds, 'f', 2)
            << " ms each\n";
    }
    return 0;
}

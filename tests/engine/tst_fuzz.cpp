// Random inputs for the letter-file loader, ModifyNick, MirrorWeird, the target-file
// reader and the plain reading, checking what must hold whatever comes. Bounded in time; the seed is printed so a failure repeats.
#include <Engine.h>

#include <FileFixture.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {
QString randomText(QRandomGenerator &rng, int maxLength)
{
    QString text;
    const int length = rng.bounded(maxLength + 1);
    for (int i = 0; i < length; ++i) {
        char32_t c = 0;
        switch (rng.bounded(4)) {
        case 0: c = char32_t(rng.bounded(0x20, 0x7F)); break;   // ASCII
        case 1: c = char32_t(rng.bounded(0x00, 0x300)); break;  // Latin, controls, combining
        case 2: c = char32_t(rng.bounded(0x0590, 0x0700)); break; // right-to-left
        default: c = char32_t(rng.bounded(0x1F300, 0x1F650)); break; // outside the BMP
        }
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
} // namespace

class TestFuzz : public QObject
{
    Q_OBJECT

private:
    quint32 m_seed = QRandomGenerator::global()->generate();

private slots:
    void initTestCase() { qInfo("seed %u", m_seed); }

    void letterFileLoader()
    {
        QRandomGenerator rng(m_seed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Letters.dat"));
        const QDeadlineTimer deadline(1500);
        int files = 0;
        while (!deadline.hasExpired()) {
            QByteArray bytes(rng.bounded(4096), Qt::Uninitialized);
            for (char &b : bytes)
                b = char(rng.bounded(3) == 0 ? "\r\n "[rng.bounded(3)] : rng.bounded(256));
            writeFile(path, bytes);
            LetterTable table;
            loadLetterTable(table, path);
            // Every stored slot is a line of the file: no line end inside.
            for (int n = 0; n < LetterTable::SlotCount; ++n)
                QVERIFY(!table.slot(n).contains(u'\r'));
            ++files;
        }
        QVERIFY(files > 10);
    }

    // What mirroring must keep, for any text. Reversed clusters may join anew (a
    // prepended mark meets another letter), so mirroring twice gives the text back only
    // where every character stands alone.
    static void checkMirror(const QString &text)
    {
        const QString mirrored = MirrorWeird(text);
        // Nothing lost and nothing made up: the same characters, a bracket perhaps turned
        // into its partner.
        auto unturned = [](QList<uint> characters) {
            for (uint &c : characters) {
                for (const MirrorPair &pair : MirrorPairs) {
                    if (c == pair.second)
                        c = pair.first;
                }
            }
            std::sort(characters.begin(), characters.end());
            return characters;
        };
        QCOMPARE(unturned(mirrored.toUcs4()), unturned(text.toUcs4()));
        // What a reader sees as one character comes out whole.
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype begin = 0, end = clusters.toNextBoundary(); end > 0; begin = end, end = clusters.toNextBoundary()) {
            const QString cluster = text.mid(begin, end - begin);
            if (cluster.size() > 1)
                QVERIFY2(mirrored.contains(cluster), qPrintable(QStringLiteral("%1 came apart").arg(cluster)));
        }
        QString alone;
        for (const QChar c : text) {
            if (c.unicode() < 0x0300 && c != u'\r')
                alone += c;
        }
        QCOMPARE(MirrorWeird(MirrorWeird(alone)), alone);
    }

    void nicksAndMirrors()
    {
        QRandomGenerator rng(m_seed + 1);
        // Each letter's look-alikes are private-use characters, so the letters can be
        // told apart from what the nick brought.
        LetterTable table;
        for (int n = 0; n < LetterTable::SlotCount; ++n)
            table.store(n, QStringLiteral("%1 %2 ").arg(QChar(0xE000 + n)).arg(QChar(0xE100 + n)));
        ClockRandom random;
        const QDeadlineTimer deadline(1500);
        int texts = 0;
        while (!deadline.hasExpired()) {
            const QString text = randomText(rng, 200);
            QString nonLetters;
            for (const QChar c : text) {
                if (!isAsciiLetter(c))
                    nonLetters += c;
            }
            const QString modified = ModifyNick(text, table, random);
            QString kept;
            for (const QChar c : modified) {
                if (c.unicode() < 0xE000 || c.unicode() > 0xE1FF)
                    kept += c;
            }
            QCOMPARE(kept, nonLetters);
            checkMirror(text);
            ++texts;
        }
        QVERIFY(texts > 100);
    }

    void targetFiles()
    {
        // Random bytes, and real target files cut short or with bytes changed: the reader
        // either refuses them, naming the file, or gives a target whose rules then judge
        // random text without failing.
        QRandomGenerator rng(m_seed + 2);
        const QDir shipped(QStringLiteral(ZORBEL2_TARGETS_DIR));
        QList<QByteArray> originals;
        for (const QString &file : shipped.entryList({QStringLiteral("*.target")}, QDir::Files)) {
            QFile f(shipped.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            originals.append(f.readAll());
        }
        QVERIFY(!originals.isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fuzz.target"));
        const QDeadlineTimer deadline(1500);
        int files = 0;
        int read = 0;
        while (!deadline.hasExpired()) {
            QByteArray bytes = originals[rng.bounded(int(originals.size()))];
            switch (rng.bounded(3)) {
            case 0: bytes.truncate(rng.bounded(int(bytes.size()) + 1)); break;
            case 1:
                for (int i = rng.bounded(8); i >= 0; --i)
                    bytes[rng.bounded(int(bytes.size()))] = char(rng.bounded(256));
                break;
            default:
                bytes = QByteArray(rng.bounded(512), Qt::Uninitialized);
                for (char &b : bytes)
                    b = char(rng.bounded(4) == 0 ? ":-\n "[rng.bounded(4)] : rng.bounded(256));
            }
            writeFile(path, bytes);
            QString error;
            const std::optional<Target> target = readTargetFile(path, &error);
            if (target) {
                ++read;
                QVERIFY(!target->name.isEmpty());
                for (int i = 0; i < 5; ++i)
                    target->firstProblem(randomText(rng, 40));
            } else {
                QVERIFY2(error.startsWith(path + u':'), qPrintable(error));
            }
            ++files;
        }
        QVERIFY(files > 10);
        QVERIFY(read > 0);
    }

    void plainReading()
    {
        QRandomGenerator rng(m_seed + 3);
        LetterTable table;
        table.store(0, QStringLiteral("/-\\ \U0001D400 4 "));
        PlainReader reader;
        reader.addTable(table);
        const QDeadlineTimer deadline(1000);
        int texts = 0;
        while (!deadline.hasExpired()) {
            const QString text = randomText(rng, 100);
            const QString plain = reader.read(text);
            // Nothing is read into a character that was not there: never longer.
            QVERIFY(plain.toUcs4().size() <= text.toUcs4().size());
            ++texts;
        }
        QVERIFY(texts > 100);
    }
};

QTEST_GUILESS_MAIN(TestFuzz)
#include "tst_fuzz.moc"

#include <Engine.h>

#include <QTemporaryDir>
#include <QTest>

namespace {
// Lines "L1", "L2", ... joined with the given line end.
QByteArray numberedLines(int count, const QByteArray &end, bool finalEnd = true)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) {
        bytes += "L" + QByteArray::number(i);
        if (i < count || finalEnd)
            bytes += end;
    }
    return bytes;
}

QStringList numberedSlots(int filled)
{
    QStringList lines;
    for (int i = 1; i <= LetterTable::SlotCount; ++i)
        lines.append(i <= filled ? QStringLiteral("L%1").arg(i) : QString());
    return lines;
}
} // namespace

class TestLetterTable : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    static QStringList slotsOf(const LetterTable &table)
    {
        QStringList lines;
        for (int n = 0; n < LetterTable::SlotCount; ++n)
            lines.append(table.slot(n));
        return lines;
    }

private slots:
    void load_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("26 lines, CR LF") << numberedLines(26, "\r\n") << numberedSlots(26);
        QTest::newRow("26 lines, no final line end") << numberedLines(26, "\r\n", false) << numberedSlots(26);
        QTest::newRow("26 lines, lone CRs") << numberedLines(26, "\r") << numberedSlots(26);
        QTest::newRow("26 lines and empty lines after")
            << numberedLines(26, "\r\n") + "\r\n\r\n\r\n" << numberedSlots(26);
        QTest::newRow("30 lines") << numberedLines(30, "\r\n") << numberedSlots(26);
        QTest::newRow("10 lines") << numberedLines(10, "\r\n") << numberedSlots(10);
        QTest::newRow("zero bytes") << QByteArray() << numberedSlots(0);

        QStringList gap = numberedSlots(26);
        gap[2] = QString();
        QByteArray gapBytes = numberedLines(26, "\r\n");
        gapBytes.replace("L3\r\n", "\r\n");
        QTest::newRow("empty third line") << gapBytes << gap;

        QStringList blanks = numberedSlots(0);
        blanks[0] = QStringLiteral(" a\tb  c ");
        blanks[1] = QStringLiteral("x\ny");
        QTest::newRow("blanks and tabs kept, LF is a character")
            << QByteArray(" a\tb  c \r\nx\ny") << blanks;

        QStringList ansi = numberedSlots(0);
        ansi[0] = QStringLiteral("\u20AC \u00E9 \u0160");
        QTest::newRow("Windows-1252 bytes") << QByteArray("\x80 \xE9 \x8A\r\n") << ansi;
    }
    void load()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();

        LetterTable table;
        loadLetterTable(table, path);
        QCOMPARE(slotsOf(table), expected);
    }

    void missingFileLeavesEverySlotEmpty()
    {
        LetterTable table;
        loadLetterTable(table, m_dir.filePath("no such file"));
        QCOMPARE(slotsOf(table), numberedSlots(0));
    }

    void piecesSplitAtEverySpace_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("empty line, no pieces") << "" << QStringList{};
        QTest::newRow("one") << "4" << QStringList{"4"};
        QTest::newRow("trailing space") << "4 @ " << QStringList{"4", "@", ""};
        QTest::newRow("two spaces") << "4  @" << QStringList{"4", "", "@"};
        QTest::newRow("leading space") << " 4" << QStringList{"", "4"};
        QTest::newRow("tab is no separator") << "a\tb c" << QStringList{"a\tb", "c"};
    }
    void piecesSplitAtEverySpace()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, pieces);
        LetterTable table;
        table.store(0, line);
        QCOMPARE(table.pieces(0), pieces);
        QCOMPARE(table.slot(0), line);
    }

    void shippedFileHasGoodLines()
    {
        LetterTable table;
        loadLetterTable(table, QStringLiteral(ZORBEL2_LETTERS_DAT));
        for (int n = 0; n < LetterTable::SlotCount; ++n) {
            const QStringList pieces = table.pieces(n);
            QVERIFY2(pieces.size() >= 7, qPrintable(table.slot(n)));
            QVERIFY2(pieces.last().isEmpty(), "each line ends with a space");
            QVERIFY2(!pieces.mid(0, pieces.size() - 1).contains(QString()), "no empty look-alike");
        }
    }
};

QTEST_GUILESS_MAIN(TestLetterTable)
#include "tst_lettertable.moc"

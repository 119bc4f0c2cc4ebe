#include <Engine.h>

#include <FileFixture.h>
#include <ScriptedRandom.h>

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

    // Loads the bytes as a letter file into the table.
    LetterFileLoad loadBytes(LetterTable &table, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("letters"));
        writeFile(path, bytes);
        return loadLetterTable(table, path);
    }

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
        QTest::newRow("52 lines of ASCII") << numberedLines(52, "\r\n") << numberedSlots(26);
        QTest::newRow("10 lines") << numberedLines(10, "\r\n") << numberedSlots(10);
        // Written on Unix: no CR anywhere, so LF ends the lines.
        QTest::newRow("26 lines, LF") << numberedLines(26, "\n") << numberedSlots(26);
        QTest::newRow("30 lines, LF, no final line end") << numberedLines(30, "\n", false) << numberedSlots(26);
        QTest::newRow("10 lines, LF") << numberedLines(10, "\n") << numberedSlots(10);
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
        writeFile(path, bytes);

        LetterTable table;
        const LetterFileLoad load = loadLetterTable(table, path);
        QCOMPARE(slotsOf(table), expected);
        // None of these files is UTF-8 with a multi-byte character: both cases of a
        // letter read the same line, and nothing after line 26 reaches the table.
        QVERIFY2(!load.utf8, "read as UTF-8");
        QVERIFY(!table.casesApart());
        for (int n = 0; n < LetterTable::SlotCount; ++n)
            QCOMPARE(table.slot(n, true), table.slot(n, false));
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

    // The small fixtures beside this test: three UTF-8 files and a Windows-1252 one.
    void fixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<bool>("casesApart");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("filled");
        QTest::addColumn<QStringList>("capitals"); // slots 0-2 for A-C
        QTest::addColumn<QStringList>("smalls");   // and for a-c
        const QStringList astral = {"\U0001D400 \U0001D56C A ", "\U0001D401 \u212C ", "\U0001D402 \u2102 "};
        QTest::newRow("UTF-8, astral, 26 lines") << "astral.dat" << true << false << 26 << 3 << astral << astral;
        QTest::newRow("UTF-8, 52 lines") << "cases.dat" << true << true << 52 << 26
                                         << QStringList{"A1 A2 ", "B1 B2 ", "C1 C2 "}
                                         << QStringList{"\u00E0a ", "\u00E0b ", "\u00E0c "};
        const QStringList bom = {"4 @ ", "|3 8 ", "c ( "};
        QTest::newRow("byte-order mark, ASCII, lone CRs") << "bom.dat" << true << false << 3 << 3 << bom << bom;
        const QStringList ansi = {"\u00C0 \u00E1 4 ", "\u00DF 8 ", "\u20AC \u00A2 "};
        QTest::newRow("Windows-1252, 30 lines") << "windows1252.dat" << false << false << 26 << 26 << ansi << ansi;
    }
    void fixtures()
    {
        QFETCH(QString, file);
        QFETCH(bool, utf8);
        QFETCH(bool, casesApart);
        QFETCH(int, lines);
        QFETCH(int, filled);
        QFETCH(QStringList, capitals);
        QFETCH(QStringList, smalls);
        LetterTable table;
        const LetterFileLoad load = loadLetterTable(table, QFINDTESTDATA(file));
        QCOMPARE(load.error, QString());
        QCOMPARE(load.utf8, utf8);
        QCOMPARE(load.casesApart, casesApart);
        QCOMPARE(table.casesApart(), casesApart);
        QCOMPARE(load.lines, lines);
        QCOMPARE(load.filled, filled);
        for (int n = 0; n < 3; ++n) {
            QCOMPARE(table.slot(n, false), capitals[n]);
            QCOMPARE(table.slot(n), capitals[n]);
            QCOMPARE(table.slot(n, true), smalls[n]);
        }
    }

    void windows1252FileReadsAsBefore()
    {
        // Line 27 onwards never reaches the table, in either case.
        LetterTable table;
        loadLetterTable(table, QFINDTESTDATA("windows1252.dat"));
        QCOMPARE(table.slot(25, false), QStringLiteral("x26 "));
        QCOMPARE(table.slot(25, true), QStringLiteral("x26 "));
    }

    // Which files read as UTF-8: the byte-order mark, or well-formed UTF-8 with at least
    // one multi-byte sequence; everything else keeps the Windows-1252 reading.
    void encoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("firstSlot");
        QTest::newRow("ASCII only") << QByteArray("ab ") << "ab ";
        QTest::newRow("two-byte sequence") << QByteArray("\xC3\xA9 ") << "\u00E9 ";
        QTest::newRow("four-byte sequence") << QByteArray("\xF0\x9D\x90\x80 ") << "\U0001D400 ";
        QTest::newRow("lone lead byte") << QByteArray("\xC3 x") << "\u00C3 x";
        QTest::newRow("truncated at the end") << QByteArray("\xC3\xA9 \xE2\x82") << "\u00C3\u00A9 \u00E2\u201A";
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF \xC3\xA9") << "\u00C0\u00AF \u00C3\u00A9";
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80 \xC3\xA9") << "\u00ED\u00A0\u20AC \u00C3\u00A9";
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << "\u00F4\u0090\u20AC\u20AC";
        QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << "";
        QTest::newRow("byte-order mark, invalid after") << QByteArray("\xEF\xBB\xBFx\xE9") << "x\uFFFD";
        QTest::newRow("UTF-8, LF") << QByteArray("\xC3\xA9 \nb ") << "\u00E9 ";
        QTest::newRow("UTF-8, lone CR") << QByteArray("\xC3\xA9 \rb ") << "\u00E9 ";
    }
    void encoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, firstSlot);
        const QString path = m_dir.filePath(QStringLiteral("encoding"));
        writeFile(path, bytes);
        LetterTable table;
        loadLetterTable(table, path);
        QCOMPARE(table.slot(0), firstSlot);
    }

    // Small letters get lines of their own only from a UTF-8 file with text after line 26.
    void cases_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("smallA");
        QTest::addColumn<QString>("smallB");
        const QByteArray utf8 = "\xC3\xA9 \r\n" + numberedLines(25, "\r\n");
        QTest::newRow("UTF-8, empty lines after 26") << utf8 + "\r\n\r\n" << "\u00E9 " << "L1";
        QTest::newRow("UTF-8, 27 lines") << utf8 + "x\r\n" << "x" << "";
        QTest::newRow("UTF-8, 53 lines") << utf8 + numberedLines(27, "\r\n") << "L1" << "L2";
        QTest::newRow("Windows-1252, 52 lines") << "\xE9 \r\n" + numberedLines(51, "\r\n") << "\u00E9 " << "L1";
    }
    void cases()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, smallA);
        QFETCH(QString, smallB);
        const QString path = m_dir.filePath(QStringLiteral("cases"));
        writeFile(path, bytes);
        LetterTable table;
        loadLetterTable(table, path);
        QCOMPARE(table.slot(0, true), smallA);
        QCOMPARE(table.slot(1, true), smallB);
        QCOMPARE(table.slot(25, false), QStringLiteral("L25"));
        // The 53rd line of a UTF-8 file goes to the digit 0, never to a letter.
        if (table.casesApart())
            QCOMPARE(table.slot(25, true), bytes.contains("L27") ? QStringLiteral("L26") : QString());
    }

    // Lines 53 to 62 of a UTF-8 file are the digits 0 to 9, whatever lines 27 to 52 hold;
    // a file without them, or a Windows-1252 one, leaves every digit as it is.
    void digits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("digits");
        QTest::addColumn<bool>("casesApart");
        QTest::addColumn<int>("lines");
        const QByteArray letters = "\xC3\xA9 \r\n" + numberedLines(25, "\r\n");
        const QByteArray smalls = numberedLines(26, "\r\n");
        QByteArray digitLines;
        QStringList digits;
        for (int d = 0; d < LetterTable::DigitCount; ++d) {
            digitLines += "D" + QByteArray::number(d) + " \r\n";
            digits.append(QStringLiteral("D%1 ").arg(d));
        }
        const QStringList none(LetterTable::DigitCount);
        QTest::newRow("62 lines") << letters + smalls + digitLines << digits << true << 62;
        QTest::newRow("63 lines") << letters + smalls + digitLines + "x\r\n" << digits << true << 62;
        QTest::newRow("digits after 26 empty lines") << letters + QByteArray(26, '\r') + digitLines << digits << false << 62;
        QStringList zeroOnly = none;
        zeroOnly[0] = QStringLiteral("D0 ");
        QTest::newRow("line 53 only") << letters + smalls + "D0 \r\n" << zeroOnly << true << 53;
        QTest::newRow("52 lines") << letters + smalls << none << true << 52;
        QTest::newRow("26 lines") << letters << none << false << 26;
        QTest::newRow("empty lines 53 to 62") << letters + smalls + QByteArray(10, '\r') << none << true << 52;
        QTest::newRow("Windows-1252, 62 lines") << "\xE9 \r\n" + numberedLines(51, "\r\n") + digitLines << none
                                                << false << 26;
    }
    void digits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, digits);
        QFETCH(bool, casesApart);
        QFETCH(int, lines);
        LetterTable table;
        const LetterFileLoad load = loadBytes(table, bytes);
        QCOMPARE(load.lines, lines);
        QCOMPARE(table.casesApart(), casesApart);
        QCOMPARE(load.filled, LetterTable::SlotCount);
        QStringList got;
        for (int d = 0; d < LetterTable::DigitCount; ++d)
            got.append(table.digitSlot(d));
        QCOMPARE(got, digits);
        QCOMPARE(table.slot(25, false), QStringLiteral("L25"));
    }

    // Line 63 of a UTF-8 file holding "right-to-left" turns the direction, and
    // "accents-as-typed" keeps accented letters as typed; nothing else does, nor anything
    // in a Windows-1252 file.
    void rightToLeft_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("accentsAsTyped");
        QTest::addColumn<QString>("nine"); // the look-alikes of the digit 9 (line 62)
        const QByteArray letters = "\xC3\xA9 \r\n" + numberedLines(25, "\r\n");
        const QByteArray to62 = letters + QByteArray(36, '\r');
        QTest::newRow("line 63") << to62 + "right-to-left\r\n" << true << false << "";
        QTest::newRow("line 63, spaces after") << to62 + "right-to-left  \r\n" << true << false << "";
        QTest::newRow("line 63, no line end") << to62 + "right-to-left" << true << false << "";
        QTest::newRow("line 63, other case") << to62 + "Right-to-left\r\n" << false << false << "";
        QTest::newRow("line 63, space before") << to62 + " right-to-left\r\n" << false << false << "";
        QTest::newRow("line 63, something else") << to62 + "rtl\r\n" << false << false << "";
        QTest::newRow("line 62: a look-alike of 9")
            << letters + QByteArray(35, '\r') + "right-to-left\r\n" << false << false << "right-to-left";
        QTest::newRow("line 64") << to62 + "\r\nright-to-left\r\n" << false << false << "";
        QTest::newRow("Windows-1252, line 63") << "\xE9 \r\n" + numberedLines(25, "\r\n") + QByteArray(36, '\r')
                                                      + "right-to-left\r\n"
                                               << false << false << "";
        QTest::newRow("accents as typed") << to62 + "accents-as-typed\r\n" << false << true << "";
        QTest::newRow("both") << to62 + "accents-as-typed right-to-left \r\n" << true << true << "";
        QTest::newRow("both, and another word") << to62 + "right-to-left accents-as-typed rtl\r\n" << false << false << "";
        QTest::newRow("accents as typed, space before") << to62 + " accents-as-typed\r\n" << false << false << "";
    }
    void rightToLeft()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, accentsAsTyped);
        QFETCH(QString, nine);
        LetterTable table;
        const LetterFileLoad load = loadBytes(table, bytes);
        QCOMPARE(load.rightToLeft, rightToLeft);
        QCOMPARE(table.rightToLeft(), rightToLeft);
        QCOMPARE(load.accentsAsTyped, accentsAsTyped);
        QCOMPARE(table.accentsAsTyped(), accentsAsTyped);
        QCOMPARE(table.digitSlot(9), nine);
        QCOMPARE(load.filled, LetterTable::SlotCount);
    }

    // What filled counts: letters with something to pick, not lines read.
    void filledCountsLettersWithLookAlikes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("filled");
        QTest::newRow("26 empty lines") << QByteArray(26, '\r') << 0;
        QTest::newRow("zero bytes") << QByteArray() << 0;
        QTest::newRow("one look-alike on line 3") << QByteArray("\r\rx") << 1;
        QTest::newRow("small letter only, UTF-8")
            << QByteArray(26, '\r') + "\r\r\xF0\x9D\x90\x9C " << 1;
    }
    void filledCountsLettersWithLookAlikes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, filled);
        const QString path = m_dir.filePath(QStringLiteral("filled"));
        writeFile(path, bytes);
        LetterTable table;
        QCOMPARE(loadLetterTable(table, path).filled, filled);
    }

    void astralLookAlikesArePickedWhole()
    {
        LetterTable table;
        loadLetterTable(table, QFINDTESTDATA("astral.dat"));
        ScriptedRandom random({0.0, 0.5, 0.99, 0.0});
        QCOMPARE(ModifyNick(QStringLiteral("aBAc!"), table, random),
                 QStringLiteral("\U0001D400\u212C" "A" "\U0001D402!"));
    }

    void smallLettersPickFromTheirOwnLines()
    {
        LetterTable table;
        loadLetterTable(table, QFINDTESTDATA("cases.dat"));
        ScriptedRandom random({0.0});
        QCOMPARE(ModifyNick(QStringLiteral("ZoOz"), table, random), QStringLiteral("Z1\u00E0oO1\u00E0z"));
        QCOMPARE(ModifyLetter(QStringLiteral("q"), table, random), QStringLiteral("\u00E0q"));
        QCOMPARE(ModifyLetter(QStringLiteral("Q"), table, random), QStringLiteral("Q1"));
    }

    void shippedFileHasGoodLines()
    {
        LetterTable table;
        QVERIFY(!loadLetterTable(table, QStringLiteral(ZORBEL2_LETTERS_DAT)).utf8);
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

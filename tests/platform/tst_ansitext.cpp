#include <Platform.h>

#include <QTemporaryDir>
#include <QTest>

class TestAnsiText : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString writeFile(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("file.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write fixture");
        return path;
    }

private slots:
    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = decodeWindows1252(all);
        QCOMPARE(text.size(), 256);
        bool ok = false;
        QCOMPARE(encodeWindows1252(text, &ok), all);
        QVERIFY(ok);
        QVERIFY(fitsWindows1252(text));
    }

    void highBytes_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("codePoint");
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("unassigned 0x81") << 0x81 << 0x81;
        QTest::newRow("S caron") << 0x8A << 0x0160;
        QTest::newRow("unassigned 0x9D") << 0x9D << 0x9D;
        QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
        QTest::newRow("Latin-1 e acute") << 0xE9 << 0xE9;
    }
    void highBytes()
    {
        QFETCH(int, byte);
        QFETCH(int, codePoint);
        QCOMPARE(decodeWindows1252(QByteArray(1, char(byte))), QString(QChar(codePoint)));
    }

    void unrepresentableCharacters()
    {
        bool ok = true;
        QCOMPARE(encodeWindows1252(QStringLiteral("a\u0416b\U0001F600"), &ok), QByteArray("a?b?"));
        QVERIFY(!ok);
        QVERIFY(!fitsWindows1252(QStringLiteral("\u0416")));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << false << QStringList{"a", "b"};
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << false << QStringList{"a", "b"};
        QTest::newRow("lone CR") << QByteArray("a\rb\r") << false << QStringList{"a", "b"};
        QTest::newRow("lone LF is a character") << QByteArray("a\nb\r\n") << false << QStringList{"a\nb"};
        QTest::newRow("lone LF, a CR far after it") << QByteArray("a\nb\nc\nd\r") << false << QStringList{"a\nb\nc\nd"};
        QTest::newRow("empty lines") << QByteArray("\r\n\r\nc") << false << QStringList{"", "", "c"};
        QTest::newRow("CR then CR LF") << QByteArray("a\r\r\n") << false << QStringList{"a", ""};
        // A file written on Unix.
        QTest::newRow("LF only") << QByteArray("a\nb\n") << false << QStringList{"a", "b"};
        QTest::newRow("LF only, empty lines") << QByteArray("\n\nc") << false << QStringList{"", "", "c"};
        QTest::newRow("UTF-8, CR LF") << QByteArray("\xC3\xA9\r\nb\r\n") << true << QStringList{"\u00E9", "b"};
        QTest::newRow("UTF-8, LF") << QByteArray("\xC3\xA9\nb") << true << QStringList{"\u00E9", "b"};
        QTest::newRow("UTF-8, every line end")
            << QByteArray("a\r\nb\nc\rd\n\re") << true << QStringList{"a", "b", "c", "d", "", "e"};
        QTest::newRow("UTF-8, LF CR is two ends") << QByteArray("a\n\rb") << true << QStringList{"a", "", "b"};
    }
    void lineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QFETCH(QStringList, lines);
        AnsiLineReader reader(writeFile(bytes),
                              utf8 ? AnsiLineReader::Encoding::Utf8 : AnsiLineReader::Encoding::Windows1252);
        QStringList read;
        while (!reader.atEnd())
            read.append(reader.readLine());
        QCOMPARE(read, lines);
        QVERIFY_THROWS_EXCEPTION(IoError, reader.readLine());
    }

    // Bytes that could not all be read: the lines before the failure come out, then
    // the failure, never a line cut short.
    void readFailurePartWay()
    {
        AnsiLineReader reader(QByteArray("a\r\nbc"), AnsiLineReader::Encoding::Windows1252, QStringLiteral("I/O error"));
        QCOMPARE(reader.readLine(), QStringLiteral("a"));
        QVERIFY(!reader.atEnd());
        QVERIFY_THROWS_EXCEPTION(IoError, reader.readLine());
    }

    void missingAndEmptyFiles()
    {
        QVERIFY_THROWS_EXCEPTION(IoError, AnsiLineReader(m_dir.filePath("missing.txt")));
        AnsiLineReader empty(writeFile(QByteArray()));
        QVERIFY(empty.atEnd());
        QVERIFY_THROWS_EXCEPTION(IoError, empty.readLine());
    }
};

QTEST_GUILESS_MAIN(TestAnsiText)
#include "tst_ansitext.moc"

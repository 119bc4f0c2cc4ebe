#include <DecodedPicture.h>
#include <ResourcePicture.h>

#include <QColorSpace>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
// The pixels alone: a copy keeps no colour-space tag, which nothing drawn here uses.
QImage argb(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    pixels.setColorSpace(QColorSpace());
    return pixels;
}

// Processor time used so far by a process, in clock ticks; -1 once it is gone.
qint64 cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong(); // utime + stime
}
} // namespace

class tst_pictures : public QObject
{
    Q_OBJECT

private slots:
    // Each decoded copy holds what Qt's own reader makes of its picture, pixel for pixel
    // and transparency included, and it is what the program reads for that picture.
    void decodedCopiesAreTheirPictures_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList names = QDir(QStringLiteral(":/decoded")).entryList(QDir::Files);
        QVERIFY(names.contains(QStringLiteral("background.gif")));
        QVERIFY(names.contains(QStringLiteral("sldNum-handle.jpg")));
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void decodedCopiesAreTheirPictures()
    {
        QFETCH(QString, name);
        const QString path = QStringLiteral(":/") + name;
        QFile copy(QStringLiteral(":/decoded/") + name);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        const QImage decoded = decodeDecodedPicture(copy.readAll());
        QVERIFY2(!decoded.isNull(), "the build's copy does not read back");
        const QImage original(path);
        QVERIFY(!original.isNull());
        QCOMPARE(decoded.size(), original.size());
        QVERIFY2(argb(decoded) == argb(original), "the copy's pixels differ from the picture's");
        QCOMPARE(resourcePicture(path), decoded);
    }

    void backgroundKeepsAByteAPixel()
    {
        const QImage background = resourcePicture(QStringLiteral(":/background.gif"));
        QCOMPARE(background.format(), QImage::Format_Indexed8);
        QVERIFY(background.hasAlphaChannel()); // its transparent colour, where the back colour shows
    }

    void picturesWithoutACopyAreReadAsThey_are()
    {
        const QImage banner = resourcePicture(QStringLiteral(":/banner.jpg"));
        QCOMPARE(banner, QImage(QStringLiteral(":/banner.jpg")));
        QVERIFY(!banner.isNull());
        QVERIFY(resourcePicture(QStringLiteral(":/no-such-picture.png")).isNull());
    }

    // Whatever a picture holds comes back whole: colour tables with transparency, lines
    // padded to whole words, every kind of pixel the copies use.
    void roundTrip_data()
    {
        QTest::addColumn<QImage>("picture");
        QImage indexed(5, 3, QImage::Format_Indexed8);
        indexed.setColorTable({qRgba(0, 0, 0, 0), qRgb(89, 94, 192), qRgb(255, 255, 255)});
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                indexed.setPixel(x, y, uint((x + y) % 3));
        QTest::newRow("indexed, odd width") << indexed;
        QImage rgb(9, 11, QImage::Format_RGB32);
        rgb.fill(qRgb(12, 34, 56));
        rgb.setPixel(8, 10, qRgb(200, 100, 0));
        QTest::newRow("RGB32") << rgb;
        QImage alpha(3, 2, QImage::Format_ARGB32);
        alpha.fill(qRgba(10, 20, 30, 40));
        QTest::newRow("ARGB32") << alpha;
        QImage mono(13, 2, QImage::Format_Mono);
        mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        mono.fill(1);
        QTest::newRow("1 bit, padded") << mono;
    }
    // What lies in a line's padding is nobody's: pictures alike give the same bytes.
    void paddingIsZeros()
    {
        QImage one(5, 2, QImage::Format_Indexed8);
        one.setColorTable({qRgb(1, 2, 3)});
        one.fill(0);
        QImage other = one.copy();
        for (int y = 0; y < 2; ++y) {
            one.scanLine(y)[6] = 0xbe;  // both lines are padded to 8 bytes
            other.scanLine(y)[7] = 0x11;
        }
        QCOMPARE(encodeDecodedPicture(one), encodeDecodedPicture(other));
    }

    void roundTrip()
    {
        QFETCH(QImage, picture);
        const QImage back = decodeDecodedPicture(encodeDecodedPicture(picture));
        QCOMPARE(back.format(), picture.format());
        QCOMPARE(back.colorTable(), picture.colorTable());
        QCOMPARE(back, picture);
    }

    // Bytes that are not such a picture give a null image, never a read past their end.
    void refusesWhatIsNotAPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QImage picture(4, 2, QImage::Format_Indexed8);
        picture.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
        picture.fill(1);
        const QByteArray good = encodeDecodedPicture(picture);
        QVERIFY(!decodeDecodedPicture(good).isNull());
        const auto with = [&good](int field, quint32 value) {
            QByteArray bytes = good;
            qToLittleEndian(value, bytes.data() + 4 + 4 * field);
            return bytes;
        };
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("other magic") << QByteArray("ZPIY") + good.mid(4);
        QTest::newRow("header cut short") << good.left(20);
        QTest::newRow("last line cut short") << good.chopped(1);
        QTest::newRow("a byte too many") << good + '\0';
        QTest::newRow("no width") << with(0, 0);
        QTest::newRow("huge width") << with(0, 1u << 31);
        QTest::newRow("huge height") << with(1, 100000);
        QTest::newRow("no format") << with(2, 0);
        QTest::newRow("unknown format") << with(2, 1000);
        QTest::newRow("colour table too long") << with(3, 257);
        QTest::newRow("colour table past the end") << with(3, 200);
        QTest::newRow("lines laid out otherwise") << with(4, 8);
        QTest::newRow("pixels in the other byte order") << with(5, 1);
        QTest::newRow("a huge picture, cut short") << with(0, 16384);
        QImage noTable(4, 2, QImage::Format_Indexed8);
        noTable.fill(0);
        QTest::newRow("indexed with no colours") << encodeDecodedPicture(noTable);
        QImage pastTheTable = picture;
        pastTheTable.scanLine(1)[3] = 2; // the table has two colours
        QTest::newRow("a pixel past the table") << encodeDecodedPicture(pastTheTable);

    }
    void refusesWhatIsNotAPicture()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY2(decodeDecodedPicture(bytes).isNull(), "bytes that are no such picture were read as one");
    }

    // Qt loads every image plugin it has, the JPEG library among them, the first time it
    // reads any picture file; the window's start reads none.
    void startReadsNoPictureFile()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ZORBEL2_PROGRAM), QStringList());
        QVERIFY(program.waitForStarted());
        // Open and idle: it has written its counters and its processor time stands still.
        const QString settings = home.filePath(QStringLiteral("config/Zorbel2/Zorbel2.ini"));
        QElapsedTimer waited;
        waited.start();
        qint64 before = -1;
        int still = 0;
        while (still < 5 && waited.elapsed() < 30000 && program.state() == QProcess::Running) {
            QTest::qWait(100);
            const qint64 now = cpuTicks(program.processId());
            still = QFile::exists(settings) && now == before ? still + 1 : 0;
            before = now;
        }
        QVERIFY2(still == 5, "the window did not settle after opening");
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        program.kill();
        program.waitForFinished();
        QVERIFY(mapped.contains("Zorbel2"));
        QVERIFY2(!mapped.contains("/imageformats/"), "an image plugin was loaded while the window opened");
        QVERIFY2(!mapped.contains("libjpeg"), "the JPEG library was loaded while the window opened");
    }
};

QTEST_GUILESS_MAIN(tst_pictures)
#include "tst_pictures.moc"

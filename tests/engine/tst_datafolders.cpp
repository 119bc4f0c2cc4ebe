// Where the program looks for its shipped data: beside itself in a build tree, in the
// prefix's data folder when installed.
#include <Engine.h>

#include <FileFixture.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The install layout under a prefix, as the build configured it.
const QString BinDir = QStringLiteral(ZORBEL2_INSTALL_BINDIR);
const QString DataDir = QStringLiteral(ZORBEL2_INSTALL_DATADIR) + QStringLiteral("/zorbel2");
} // namespace

class TestDataFolders : public QObject
{
    Q_OBJECT

private slots:
    void dataFolder_data()
    {
        QTest::addColumn<bool>("dataBeside");
        QTest::addColumn<bool>("installedFolder");
        QTest::addColumn<bool>("installedData");
        QTest::addColumn<bool>("expectInstalled");

        QTest::newRow("build tree") << true << false << false << false;
        QTest::newRow("installed") << false << true << true << true;
        QTest::newRow("data in both: beside the program wins") << true << true << true << false;
        QTest::newRow("no data: named beside the program") << false << false << false << false;
        // A damaged install is named where the install put its data.
        QTest::newRow("installed folder without Letters.dat") << false << true << false << true;
    }

    void dataFolder()
    {
        QFETCH(bool, dataBeside);
        QFETCH(bool, installedFolder);
        QFETCH(bool, installedData);
        QFETCH(bool, expectInstalled);

        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        const QString program = prefix.filePath(BinDir);
        const QString installed = prefix.filePath(DataDir);
        QVERIFY(QDir().mkpath(program));
        if (dataBeside)
            writeFile(program + QStringLiteral("/Letters.dat"), "A \r\n");
        if (installedFolder)
            QVERIFY(QDir().mkpath(installed));
        if (installedData)
            writeFile(installed + QStringLiteral("/Letters.dat"), "A \r\n");

        QCOMPARE(dataFolderPath(program), expectInstalled ? installed : program);
    }
};

QTEST_GUILESS_MAIN(TestDataFolders)
#include "tst_datafolders.moc"

#include <Engine.h>
#include <ListFile.h>
#include <frmAbout.h>

#include <MainWindowFixture.h>
#include <UiTest.h>

#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>

namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
}

// Puts the texts in the list as if a Generate had made them.
void fillList(MainWindowFixture &f, const QStringList &texts)
{
    f.lvModified()->clear();
    f.lvModified()->addItems(texts);
}

// Answers the Save List dialog with a path, or cancels it when the path is empty; a
// question about replacing a file is answered Yes; a warning is recorded and closed.
struct SaveDialogDriver
{
    QString warning;
    QObject scope; // ends the driver's watches with it

    void answer(const QString &path)
    {
        onModal<QFileDialog>([this, path](QFileDialog *dialog) {
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            onModal<QMessageBox>([this](QMessageBox *box) {
                if (box->standardButtons() & QMessageBox::Yes) {
                    box->button(QMessageBox::Yes)->click();
                    onModal<QMessageBox>([this](QMessageBox *next) { record(next); }, &scope);
                } else {
                    record(box);
                }
            }, &scope);
            // Typed into the name box, as a user would: selectFile() leaves a focused
            // name box alone.
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
            QMetaObject::invokeMethod(dialog, "accept");
        }, &scope);
    }

    void record(QMessageBox *box)
    {
        warning = box->text();
        box->accept();
    }
};
} // namespace

class TestListActions : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    void save(MainWindowFixture &f, const QString &path, QString *warning = nullptr)
    {
        SaveDialogDriver driver;
        driver.answer(path);
        f.action("mnuFileSave")->trigger();
        if (warning)
            *warning = driver.warning;
    }

private slots:
    void init() { resetSettings(); }

    void filterConversion()
    {
        QCOMPARE(fileDialogFilters(frmMain::ListFilter),
                 (QStringList{"Text Files (*.txt) (*.txt)", "All Formats(*.*) (*)"}));
        QCOMPARE(fileDialogFilters(QStringLiteral("Pictures|*.png;*.jpg;|")),
                 QStringList{"Pictures (*.png *.jpg)"});
    }

    void previewShowsTheClickedItem()
    {
        MainWindowFixture f;
        f.showAndWait();
        f.generate(QStringLiteral("preview"), 5);
        QListWidget *list = f.lvModified();
        const QRect third = list->visualItemRect(list->item(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(f.lblPreview()->text(), list->item(2)->text());
        QVERIFY(f.lblPreview()->alignment() & Qt::AlignHCenter);
        QCOMPARE(f.lblPreview()->font().pointSizeF(), 24.0);
        QVERIFY(f.lblPreview()->font().bold());

        // A new Generate leaves the preview as it was.
        const QString previewed = f.lblPreview()->text();
        f.generate(QStringLiteral("other"), 5);
        QCOMPARE(f.lblPreview()->text(), previewed);
        QVERIFY(!f.items().contains(previewed));
    }

    void copySelected()
    {
        MainWindowFixture f;
        f.showAndWait();
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        f.action("mnuCopy")->trigger(); // empty list, nothing selected
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

        f.generate(QStringLiteral("copy"), 4);
        QListWidget *list = f.lvModified();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        f.action("mnuCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), list->item(1)->text());
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
    }

    void doubleClickPreviewsAndCopies()
    {
        MainWindowFixture f;
        f.showAndWait();
        f.generate(QStringLiteral("twice"), 3);
        QListWidget *list = f.lvModified();
        const QPoint at = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(QGuiApplication::clipboard()->text(), list->item(0)->text());
        QCOMPARE(f.lblPreview()->text(), list->item(0)->text());
    }

    void saveList_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("three items") << QStringList{"a", "<b>", "c c"} << QByteArray()
                                     << QByteArray("a\r\n<b>\r\nc c\r\n");
        QTest::newRow("empty list") << QStringList{} << QByteArray() << QByteArray();
        QTest::newRow("over a longer file") << QStringList{"x"} << QByteArray("old\r\nlonger\r\ncontent\r\n")
                                            << QByteArray("x\r\n");
        QTest::newRow("Windows-1252 characters") << QStringList{"\u00ABn\u00EFck\u00BB \u20AC"} << QByteArray()
                                                 << QByteArray("\xABn\xEF" "ck\xBB \x80\r\n");
        QTest::newRow("outside Windows-1252: UTF-8 with BOM")
            << QStringList{"\u00E9", "\u0416\U0001F600"} << QByteArray()
            << QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n\xD0\x96\xF0\x9F\x98\x80\r\n");
    }
    void saveList()
    {
        QFETCH(QStringList, items);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, bytes);
        MainWindowFixture f;
        fillList(f, items);
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".txt");
        if (!before.isEmpty())
            writeFile(path, before);
        QString warning;
        save(f, path, &warning);
        QCOMPARE(readAll(path), bytes);
        QVERIFY(warning.isEmpty());
    }

    void cancelWritesNothing()
    {
        MainWindowFixture f;
        fillList(f, {"first"});
        const QString path = m_dir.filePath(QStringLiteral("kept.txt"));
        save(f, path);
        QCOMPARE(readAll(path), QByteArray("first\r\n"));
        fillList(f, {"second"});
        save(f, QString()); // cancelled
        QCOMPARE(readAll(path), QByteArray("first\r\n"));
    }

    void unwritableTargetWarnsAndKeepsTheOldFile()
    {
        MainWindowFixture f;
        fillList(f, {"new"});
        // A file stands where the target's folder should be.
        const QString notAFolder = m_dir.filePath(QStringLiteral("plain-file"));
        writeFile(notAFolder, "old");
        QString warning;
        save(f, notAFolder + QStringLiteral("/list.txt"), &warning);
        QVERIFY2(warning.contains(QStringLiteral("could not be saved")), qPrintable(warning));
        QCOMPARE(readAll(notAFolder), QByteArray("old"));
        QCOMPARE(f.items(), QStringList{"new"});
    }

    void writerRefusesFoldersAndMissingFolders()
    {
        QString reason;
        QVERIFY(!writeListFile(m_dir.path(), {"x"}, &reason));
        QVERIFY(!reason.isEmpty());
        QVERIFY(!writeListFile(m_dir.filePath(QStringLiteral("missing/list.txt")), {"x"}, &reason));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing"))));
    }

    void aboutIsModalOnTheMainWindow()
    {
        MainWindowFixture f;
        f.showAndWait();
        bool ownedAndModal = false;
        QString version;
        onModal<frmAbout>([&](frmAbout *box) {
            ownedAndModal = box->parentWidget() == f.window.get() && box->isModal();
            version = box->findChild<QLabel *>(QStringLiteral("lblProgVersion"))->text();
            box->accept();
        });
        f.action("mnuAbout")->trigger();
        QVERIFY(ownedAndModal);
        QCOMPARE(version, QStringLiteral("Version 2.0.13"));
    }

    // Last: ending the program stops the test application's event loops too.
    void endingTheProgramDuringABatch_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Quit") << "Quit";
        QTest::newRow("the close box") << "close";
    }
    void endingTheProgramDuringABatch()
    {
        QFETCH(QString, how);
        resetSettings({{"NumTimes", "1"}, {"NumGenerated", "0"}});
        MainWindowFixture f;
        f.showAndWait();
        f.txtNormal()->setText(QStringLiteral("long"));
        f.txtNumber()->setText(QStringLiteral("999"));
        int added = 0;
        connect(f.lvModified()->model(), &QAbstractItemModel::rowsInserted, this, [&] {
            if (++added != 5)
                return;
            // Runs in the next pump, as the user's command would.
            if (how == QLatin1String("Quit"))
                QTimer::singleShot(0, f.action("mnuQuit"), &QAction::trigger);
            else
                QTimer::singleShot(0, f.window.get(), &QWidget::close);
        });
        f.cmdGenerate()->click();
        QCOMPARE(added, 5);
        QVERIFY(!f.window->isVisible());
        QCOMPARE(storedSetting("NumGenerated"), QStringLiteral("0")); // no counter step ran
        QCOMPARE(f.panel(2)->text(), QString());
    }
};

ZORBEL2_UI_TEST_MAIN(TestListActions)
#include "tst_listactions.moc"

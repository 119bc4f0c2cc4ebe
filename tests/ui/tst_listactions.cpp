#include <Engine.h>
#include <ListFile.h>
#include <VariantDelegate.h>
#include <frmAbout.h>

#include <MainWindowFixture.h>
#include <FileFixture.h>
#include <UiTest.h>

#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <qpa/qwindowsysteminterface.h>
#include <QScopeGuard>

#include <pwd.h>
#include <unistd.h>

namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Puts the texts in the list as if a Generate had made them.
void fillList(MainWindowFixture &f, const QStringList &texts)
{
    f.lvModified()->clear();
    f.lvModified()->addItems(texts);
}

// Makes the test act as a user without root rights while it lasts: root may write
// anywhere, and what an ordinary user meets is what matters here. A run that is not
// root already is such a user.
class UnprivilegedUser
{
public:
    UnprivilegedUser()
    {
        if (geteuid() != 0)
            return;
        // Real and effective ids both, so that access checks see the same user as
        // opening does; the saved id stays root, to come back.
        const passwd *nobody = getpwnam("nobody");
        if (!nobody || setresgid(nobody->pw_gid, nobody->pw_gid, 0) != 0)
            return;
        if (setresuid(nobody->pw_uid, nobody->pw_uid, 0) != 0) {
            (void)setresgid(0, 0, 0);
            return;
        }
        m_dropped = true;
    }
    ~UnprivilegedUser()
    {
        if (m_dropped && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0))
            qFatal("cannot return to root");
    }
    UnprivilegedUser(const UnprivilegedUser &) = delete;
    UnprivilegedUser &operator=(const UnprivilegedUser &) = delete;

    bool active() const { return m_dropped || geteuid() != 0; }

private:
    bool m_dropped = false;
};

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

// The list's drawing with the whole variant laid out, to compare with.
class WholeTextDelegate : public VariantDelegate
{
public:
    using VariantDelegate::VariantDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
    }
};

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

    void fileDialogsWaitForFirstUse_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Save List") << "mnuFileSave";
        QTest::newRow("Open Letter File") << "mnuStyleOpen";
    }

    // A file dialog is made when its command is first chosen, not at start-up, and is
    // kept: the next time it opens in the folder the user last saw.
    void fileDialogsWaitForFirstUse()
    {
        QFETCH(QString, command);
        MainWindowFixture f;
        f.showAndWait();
        QVERIFY2(f.window->findChildren<QFileDialog *>().isEmpty(), "a file dialog was made at start-up");

        QObject scope;
        onModal<QFileDialog>([this](QFileDialog *dialog) {
            dialog->setDirectory(m_dir.path());
            dialog->reject();
        }, &scope);
        f.action(qPrintable(command))->trigger();
        const QList<QFileDialog *> made = f.window->findChildren<QFileDialog *>();
        QCOMPARE(made.size(), 1);

        QString folder = QStringLiteral("<not shown>");
        onModal<QFileDialog>([&folder](QFileDialog *dialog) {
            folder = dialog->directory().absolutePath();
            dialog->reject();
        }, &scope);
        f.action(qPrintable(command))->trigger();
        QVERIFY2(f.window->findChildren<QFileDialog *>() == made, "a second dialog was made");
        QCOMPARE(folder, QDir(m_dir.path()).absolutePath());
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
        bool affected = true;
        QVERIFY(!writeListFile(m_dir.path(), {"x"}, &reason, &affected));
        QVERIFY(!reason.isEmpty());
        QVERIFY(!affected);
        QVERIFY(!writeListFile(m_dir.filePath(QStringLiteral("missing/list.txt")), {"x"}, &reason, &affected));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing"))));
    }

    // A file the user may write, in a folder the user may not write into: the list
    // is written into the file in place. A read-only file there is refused unchanged.
    void saveInAFolderThatIsNotWritable_data()
    {
        QTest::addColumn<QFileDevice::Permissions>("filePermissions");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("warning");
        const auto readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        const auto writable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        QTest::newRow("writable file") << (readable | writable) << QByteArray("new\r\nlist\r\n") << QString();
        QTest::newRow("read-only file") << readable << QByteArray("old content\r\n")
                                        << "read-only.\n\nAny file that was there is unchanged.";
    }
    void saveInAFolderThatIsNotWritable()
    {
        QFETCH(QFileDevice::Permissions, filePermissions);
        QFETCH(QByteArray, expected);
        QFETCH(QString, warning);
        QTemporaryDir top;
        const auto open = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                          | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(top.path(), open | QFileDevice::WriteOwner));
        const QString folder = top.filePath(QStringLiteral("shared"));
        const QString path = folder + QStringLiteral("/list.txt");
        QVERIFY(QDir().mkdir(folder));
        writeFile(path, "old content\r\n");
        QVERIFY(QFile::setPermissions(path, filePermissions));
        QVERIFY(QFile::setPermissions(folder, open));

        MainWindowFixture f;
        fillList(f, {"new", "list"});
        QString shown;
        {
            UnprivilegedUser user;
            if (!user.active())
                QSKIP("running as root and cannot act as the user nobody (no setuid rights here)");
            QVERIFY2(!QFileInfo(folder).isWritable(), "the folder should not be writable for this user");
            save(f, path, &shown);
        }
        QVERIFY(QFile::setPermissions(folder, open | QFileDevice::WriteOwner));
        QCOMPARE(readAll(path), expected);
        if (warning.isEmpty())
            QVERIFY2(shown.isEmpty(), qPrintable(shown));
        else
            QVERIFY2(shown.endsWith(warning), qPrintable(shown));
        QVERIFY2(QDir(folder).entryList(QDir::Files) == QStringList{"list.txt"}, "a temporary file was left");
    }

    // An in-place write that fails part-way tells the user the old content may be lost.
    void failedInPlaceWriteSaysTheOldContentMayBeLost()
    {
        // A list file in a folder the user cannot write, on a device that is full.
        QTemporaryDir top;
        const auto open = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                          | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        const QString path = top.filePath(QStringLiteral("list.txt"));
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), path));
        QVERIFY(QFile::setPermissions(top.path(), open));
        auto restore = qScopeGuard([&] { QFile::setPermissions(top.path(), open | QFileDevice::WriteOwner); });
        MainWindowFixture f;
        fillList(f, {"x"});
        UnprivilegedUser user;
        if (!user.active())
            QSKIP("running as root and cannot act as the user nobody (no setuid rights here)");
        if (!QFileInfo(path).isWritable() || QFileInfo(top.path()).isWritable())
            QSKIP("needs a writable /dev/full");
        QString warning;
        save(f, path, &warning);
        QVERIFY2(warning.endsWith(QStringLiteral("its old content may be lost.")), qPrintable(warning));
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
    // A row lays out only the start of a very long variant, and is drawn exactly as it
    // would be were the whole laid out.
    void longVariantsDrawAsWhole_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("Classic") << "Classic";
        QTest::newRow("Zalgo") << "Zalgo";
        QTest::newRow("Bold") << "Bold";
        QTest::newRow("Circled") << "Circled";
    }
    void longVariantsDrawAsWhole()
    {
        QFETCH(QString, style);
        QString nick;
        while (nick.size() < 3000)
            nick += QStringLiteral("Zorbel iii WWW 42 ");
        MainWindowFixture f;
        f.showAndWait();
        if (style != QLatin1String("Classic"))
            f.action(qPrintable(QStringLiteral("mnuStyle(%1)").arg(style)))->trigger();
        f.generate(nick, 1);
        QListWidget *list = f.lvModified();
        const QString variant = list->item(0)->text();
        QVERIFY(variant.size() > 3000);
        const QString shown = VariantDelegate::shownPart(variant, QFontMetricsF(list->font()), list->viewport()->width());
        QVERIFY2(shown.size() < variant.size() / 4, qPrintable(QStringLiteral("%1 of %2").arg(shown.size()).arg(variant.size())));

        // The same list drawn with the whole text laid out.
        QListWidget whole;
        whole.setFont(list->font());
        whole.setFixedSize(list->size());
        whole.setUniformItemSizes(true);
        whole.setItemDelegate(new WholeTextDelegate(&whole));
        whole.addItem(variant);
        whole.setStyle(list->style());
        QListWidget cut;
        cut.setFont(list->font());
        cut.setFixedSize(list->size());
        cut.setUniformItemSizes(true);
        cut.setItemDelegate(new VariantDelegate(&cut));
        cut.addItem(variant);
        cut.setStyle(list->style());
        cut.show();
        whole.show();
        // Scrolled to the start and along: the same text where the list shows it.
        const int along = whole.horizontalScrollBar()->maximum() / 2;
        QVERIFY2(qAbs(cut.horizontalScrollBar()->maximum() - whole.horizontalScrollBar()->maximum()) <= along / 10,
                 "the row is not as wide as its whole text");
        for (const int offset : {0, along}) {
            cut.horizontalScrollBar()->setValue(offset);
            whole.horizontalScrollBar()->setValue(offset);
            // Within the row: a row's height comes from what it shows.
            const QRect row = cut.visualItemRect(cut.item(0)).intersected(cut.viewport()->rect());
            // Marks may fall a pixel apart where the text is shaped in other pieces.
            const QImage drawn = cut.viewport()->grab(row).toImage();
            const QImage expected = whole.viewport()->grab(row).toImage();
            QCOMPARE(drawn.size(), expected.size());
            int differing = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    differing += drawn.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
            QVERIFY2(differing * 100 <= drawn.width() * drawn.height(),
                     qPrintable(QStringLiteral("%1 of %2 pixels differ at %3").arg(differing).arg(drawn.width() * drawn.height()).arg(offset)));
        }
    }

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
            // Runs in the next pump, as the user's command would: the close box's
            // request comes through the window system's queue.
            if (how == QLatin1String("Quit"))
                QTimer::singleShot(0, f.action("mnuQuit"), &QAction::trigger);
            else
                QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                    f.window->windowHandle());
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

#include <frmAbout.h>

#include <UiTest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

class TestFrmAbout : public QObject
{
    Q_OBJECT

private:
    // A stand-in owner window with an icon of its own.
    static QWidget *makeOwner(QWidget &owner)
    {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::magenta);
        owner.setWindowIcon(QIcon(pixmap));
        owner.resize(569, 297);
        owner.move(100, 80);
        owner.show();
        return &owner;
    }

private slots:
    void loadSteps()
    {
        QWidget owner;
        frmAbout box(makeOwner(owner));
        QCOMPARE(box.windowTitle(), QStringLiteral("About Zorbel2"));
        QCOMPARE(box.lblProgName->text(), QStringLiteral("Zorbel2"));
        QCOMPARE(box.lblProgVersion->text(), QStringLiteral("Version 2.0.13"));
        QVERIFY(box.lblProgCopy->text().contains(QStringLiteral("Quenfrey's Software")));
        QCOMPARE(box.txtLaw->toPlainText(), QStringLiteral("    "));
        QCOMPARE(box.imgIcon->pixmap().toImage().pixelColor(16, 16), QColor(Qt::magenta));
        QCOMPARE(box.windowIcon().pixmap(32).toImage().pixelColor(16, 16), QColor(Qt::magenta));
        QCOMPARE(box.size(), QSize(413, 250));
        QCOMPARE(box.imgLogo->pixmap().size(), QSize(413, 77));
        QVERIFY(box.cmdOk->isDefault());
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Enter in the warning box") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);
        QWidget owner;
        makeOwner(owner);
        frmAbout box(&owner);
        bool focusInWarning = false;
        bool openAfterKey = false;
        onModal<frmAbout>([&](frmAbout *shown) {
            focusInWarning = QApplication::focusWidget() == shown->txtLaw;
            QTest::keyClick(shown->txtLaw, Qt::Key(key));
            openAfterKey = shown->isVisible();
            if (openAfterKey)
                shown->cmdOk->click();
        });
        QCOMPARE(box.exec(), int(QDialog::Accepted));
        QVERIFY(focusInWarning);
        QCOMPARE(openAfterKey, !closes);
        QCOMPARE(box.txtLaw->toPlainText(), QStringLiteral("    ")); // no line break went in
    }

    void modalOnItsOwnerAndCentred()
    {
        QWidget owner;
        makeOwner(owner);
        bool blocked = false;
        QPoint offset;
        onModal<frmAbout>([&](frmAbout *box) {
            blocked = box->isModal() && box->parentWidget() == &owner
                      && QApplication::activeModalWidget() == box;
            offset = box->frameGeometry().center() - owner.frameGeometry().center();
            box->close(); // the close box unloads it like Ok
        });
        frmAbout box(&owner);
        box.exec();
        QVERIFY(blocked);
        QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }

    void typedTextIsGoneNextTime()
    {
        QWidget owner;
        makeOwner(owner);
        {
            frmAbout first(&owner);
            QTest::keyClicks(first.txtLaw, QStringLiteral("scribbles"));
            QVERIFY(first.txtLaw->toPlainText().contains(QStringLiteral("scribbles")));
        }
        frmAbout second(&owner);
        QCOMPARE(second.txtLaw->toPlainText(), QStringLiteral("    "));
    }
};

ZORBEL2_UI_TEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"

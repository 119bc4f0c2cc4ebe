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

    void layout_data()
    {
        // In twips, as the layout gives them; a font left empty is the window's own.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twipsRect");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("imgLogo") << "imgLogo" << QRect(0, 0, 6195, 1155) << "" << 0.0 << false;
        QTest::newRow("imgIcon") << "imgIcon" << QRect(240, 1320, 480, 480) << "" << 0.0 << false;
        QTest::newRow("lblProgName") << "lblProgName" << QRect(960, 1320, 4575, 495) << "Arial Black" << 15.75 << true;
        QTest::newRow("lblProgVersion") << "lblProgVersion" << QRect(960, 1800, 2175, 255) << "Arial" << 8.25 << false;
        QTest::newRow("lblProgCopy") << "lblProgCopy" << QRect(960, 2040, 3375, 255) << "Arial" << 8.25 << false;
        QTest::newRow("txtLaw") << "txtLaw" << QRect(960, 2520, 5055, 495) << "" << 0.0 << false;
        QTest::newRow("cmdOk") << "cmdOk" << QRect(4920, 3240, 1130, 350) << "" << 0.0 << false;
        // The separators: a shadow line with a highlight line one pixel below it.
        QTest::newRow("lin1 shadow") << "shadow" << QRect(960, 2400, 5040, 15) << "" << 0.0 << false;
        QTest::newRow("lin1 highlight") << "highlight" << QRect(960, 2415, 5040, 15) << "" << 0.0 << false;
        QTest::newRow("lin2 shadow") << "shadow" << QRect(960, 3120, 5040, 15) << "" << 0.0 << false;
        QTest::newRow("lin2 highlight") << "highlight" << QRect(960, 3135, 5040, 15) << "" << 0.0 << false;
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twipsRect);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        const QRect pixels(qRound(twipsRect.x() / 15.0), qRound(twipsRect.y() / 15.0),
                           qRound(twipsRect.width() / 15.0), qRound(twipsRect.height() / 15.0));
        QWidget owner;
        frmAbout box(makeOwner(owner));

        if (name == QLatin1String("shadow") || name == QLatin1String("highlight")) {
            const QString colour = box.palette().color(name == QLatin1String("shadow") ? QPalette::Dark : QPalette::Light).name();
            const QString face = box.palette().color(QPalette::Button).name();
            QVERIFY(colour != face);
            const QImage image = box.grab().toImage();
            // The line runs from its left end to the right end, both included, and no further.
            const int y = pixels.y();
            for (const int x : {pixels.left(), pixels.center().x(), pixels.left() + pixels.width()})
                QCOMPARE(image.pixelColor(x, y).name(), colour);
            QCOMPARE(image.pixelColor(pixels.left() - 1, y).name(), face);
            QCOMPARE(image.pixelColor(pixels.left() + pixels.width() + 1, y).name(), face);
            // A pair of one-pixel lines: the face above the shadow and below the highlight.
            const int outside = name == QLatin1String("shadow") ? y - 1 : y + 1;
            QCOMPARE(image.pixelColor(pixels.center().x(), outside).name(), face);
            return;
        }

        auto *control = box.findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->geometry(), pixels);
        if (family.isEmpty()) {
            QCOMPARE(control->font(), box.font());
        } else {
            QCOMPARE(control->font().family(), family);
            QCOMPARE(control->font().pointSizeF(), points);
            QCOMPARE(control->font().bold(), bold);
            QVERIFY2(!control->font().italic() && !control->font().underline(), "italic or underlined");
            QCOMPARE(control->font().weight(), bold ? QFont::Bold : QFont::Normal);
        }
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

// Every text of the windows fits its control in the fonts the set-up installs, at the
// positions and sizes of the layout.
#include <StatusPanel.h>
#include <frmAbout.h>

#include <MainWindowFixture.h>
#include <UiTest.h>

#include <QLayout>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

namespace {
// The rectangle a control draws its text in.
QRect textArea(QWidget *control)
{
    if (auto *option = qobject_cast<QRadioButton *>(control)) {
        QStyleOptionButton style;
        style.initFrom(option);
        style.text = option->text();
        return option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
    }
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QStyleOptionButton style;
        style.initFrom(button);
        style.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &style, button);
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        QStyleOptionFrame style;
        style.initFrom(edit);
        style.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &style, edit) : 0;
        // The line edit keeps 2 pixels at each side and 1 above and below its text.
        return edit->style()->subElementRect(QStyle::SE_LineEditContents, &style, edit)
            .marginsRemoved(edit->textMargins())
            .adjusted(2, 1, -2, -1);
    }
    return control->contentsRect();
}

// Empty when the text fits the control; otherwise what does not fit.
QString misfit(QWidget *control, const QString &text)
{
    const QFontMetrics metrics(control->font());
    const QRect area = textArea(control);
    const int width = metrics.horizontalAdvance(text);
    if (width <= area.width() && metrics.height() <= area.height())
        return QString();
    return QStringLiteral("%1: \"%2\" in %3 is %4 x %5 pixels; the control has %6 x %7")
        .arg(control->objectName(), text, QFontInfo(control->font()).family())
        .arg(width)
        .arg(metrics.height())
        .arg(area.width())
        .arg(area.height());
}
} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSettings({{"NumTimes", "149"}, {"NumGenerated", "20000"}}); }

    void mainWindowControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text"); // empty: the control's own text
        for (const char *name : {"lblNormal", "Label1", "Label2", "lblOptions(0)", "lblOptions(2)", "lblOptions(3)",
                                 "optOptions(0)", "optOptions(1)", "cmdGenerate", "txtNumber"})
            QTest::newRow(name) << QString::fromLatin1(name) << QString();
        QTest::newRow("the slider's value at its maximum") << "lblOptions(1)" << "10";
        QTest::newRow("the largest number") << "txtNumber" << "999";
        for (const char *name : {"txtNormal", "txtLeft", "txtRight"})
            QTest::newRow(name) << QString::fromLatin1(name) << "Xy";
    }
    void mainWindowControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        MainWindowFixture f;
        f.showAndWait();
        auto *control = f.control<QWidget>(qPrintable(name));
        if (text.isEmpty())
            text = control->property("text").toString();
        QVERIFY(!text.isEmpty());
        const QString problem = misfit(control, text);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void selfSizingLabelsTakeTheirTextsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("lblNormal") << "lblNormal" << QPoint(27, 8);
        QTest::newRow("Label1") << "Label1" << QPoint(24, 56);
        QTest::newRow("Label2") << "Label2" << QPoint(267, 8);
    }
    void selfSizingLabelsTakeTheirTextsSize()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, position);
        MainWindowFixture f;
        f.showAndWait();
        auto *label = f.control<QLabel>(qPrintable(name));
        QCOMPARE(label->pos(), position);
        QCOMPARE(label->size(), label->sizeHint());
    }

    void optionButtonsAreWhite()
    {
        MainWindowFixture f;
        f.showAndWait();
        for (int i = 0; i < 2; ++i) {
            QRadioButton *option = f.optOptions(i);
            const QImage image = option->grab().toImage();
            // The far right of the button, past its caption, shows its background.
            const QColor background = image.pixelColor(image.width() - 2, image.height() / 2);
            QVERIFY2(background == QColor(Qt::white),
                     qPrintable(QStringLiteral("%1 shows %2").arg(option->objectName(), background.name())));
        }
    }

    // The result count always shows whole; the counter sentence shows whole where it
    // fits, and is otherwise cut at its end with the whole sentence as its tooltip.
    void statusPanels_data()
    {
        QTest::addColumn<QString>("numTimes");
        QTest::addColumn<QString>("numGenerated");
        QTest::addColumn<int>("barWidth"); // 0: as laid out
        QTest::addColumn<bool>("sentenceWhole");
        QTest::newRow("ordinary counts") << "149" << "20000" << 0 << true;
        QTest::newRow("six-digit count") << "149" << "123456" << 0 << true;
        QTest::newRow("largest counts") << "32766" << "8999999999999999999" << 0 << true;
        QTest::newRow("narrower than the sentence") << "149" << "20000" << 300 << false;
    }
    void statusPanels()
    {
        QFETCH(QString, numTimes);
        QFETCH(QString, numGenerated);
        QFETCH(int, barWidth);
        QFETCH(bool, sentenceWhole);
        resetSettings({{"NumTimes", numTimes}, {"NumGenerated", numGenerated}});
        MainWindowFixture f;
        f.showAndWait();
        auto *bar = f.control<QStatusBar>("sbMain");
        f.generate(QStringLiteral("x"), 999);
        if (barWidth > 0) {
            bar->resize(barWidth, bar->height());
            QCoreApplication::sendPostedEvents();
            bar->layout()->activate();
        }
        QCOMPARE(f.panel(2)->text(), QStringLiteral("Showing 999 result."));
        const QString countProblem = misfit(f.panel(2), f.panel(2)->text());
        QVERIFY2(countProblem.isEmpty(), qPrintable(countProblem));

        auto *sentence = f.control<StatusPanel>("panel1");
        QVERIFY(sentence->text().startsWith(QStringLiteral("Zorbel2 opened ")));
        const QString problem = misfit(sentence, sentence->text());
        QVERIFY2(problem.isEmpty() == sentenceWhole, qPrintable(problem.isEmpty() ? sentence->text() : problem));
        QCOMPARE(sentence->toolTip(), sentenceWhole ? QString() : sentence->text());
        // What shows stays inside the panel: the sentence's beginning and an ellipsis.
        const QImage shown = sentence->grab().toImage();
        int inked = 0;
        for (int x = shown.width() - 1; x >= 0 && !inked; --x)
            for (int y = 0; y < shown.height(); ++y)
                if (shown.pixelColor(x, y).lightness() < 100)
                    inked = x + 1;
        QVERIFY(inked > 0);
        QVERIFY2(inked <= sentence->contentsRect().right() + 1, "the sentence is drawn past its panel");
    }

    void aboutWindowLabels()
    {
        MainWindowFixture f;
        frmAbout box(f.window.get());
        box.show();
        for (const char *name : {"lblProgName", "lblProgVersion", "lblProgCopy"}) {
            auto *label = box.findChild<QLabel *>(QString::fromLatin1(name));
            QVERIFY(label);
            const QString problem = misfit(label, label->text());
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        const QString problem = misfit(box.cmdOk, box.cmdOk->text());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

ZORBEL2_UI_TEST_MAIN(TestTextFit)
#include "tst_textfit.moc"

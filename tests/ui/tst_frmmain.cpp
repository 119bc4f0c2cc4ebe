#include <DeferredIconStyle.h>
#include <Engine.h>
#include <ProgramHooks.h>

#include <MainWindowFixture.h>
#include <SystemBeep.h>
#include <ScriptedRandom.h>
#include <UiTest.h>

#include <QClipboard>
#include <qpa/qwindowsysteminterface.h>
#include <QMenu>
#include <QMenuBar>
#include <QDir>
#include <QPainter>
#include <QStyleFactory>
#include <QFile>

#include <memory>

using Store = QList<QPair<QString, QString>>;

// A control's text, whatever kind of control it is.
static QString textOf(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *slider = qobject_cast<DMSlider *>(control))
        return slider->Caption();
    return QStringLiteral("<no text>");
}

// The program's table as a new process has it: every slot empty.
static void emptyLetterTable()
{
    for (int n = 0; n < LetterTable::SlotCount; ++n)
        programLetterTable().store(n, QString());
}

class TestFrmMain : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSettings(); }

    void openingState()
    {
        MainWindowFixture f;
        f.showAndWait();
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Zorbel2 v.2.0.13 by Quenfrey's Software"));
        QVERIFY(f.optOptions(0)->isChecked());
        QVERIFY(!f.optOptions(1)->isChecked());
        QVERIFY(!f.txtLeft()->isEnabled());
        QVERIFY(!f.txtRight()->isEnabled());
        QVERIFY(!f.cmdMove()->isEnabled());
        QVERIFY(f.sldNum()->isEnabled());
        QCOMPARE(f.lblOptions1()->text(), QStringLiteral("5"));
        QCOMPARE(f.txtNumber()->text(), QStringLiteral("10"));
        QCOMPARE(QApplication::focusWidget(), f.txtNumber());
        QVERIFY(f.txtNormal()->text().isEmpty());
        QVERIFY(f.cmdGenerate()->isEnabled());
        QCOMPARE(int(f.window->generateCount()), 10);
        QCOMPARE(f.window->centralWidget()->size(), QSize(569, 297));
        // The slider's stored set: 81 x 13 with a border leaves a 79 x 11 surface.
        QCOMPARE(f.sldNum()->surface().size(), QSize(79, 11));
        QCOMPARE(f.sldNum()->pixelsPerUnit(), 7.0);
        QCOMPARE(f.sldNum()->BackColor(), 0x00FFFFFFu);
        QCOMPARE(f.sldNum()->Caption(), QString());
        QCOMPARE(f.sldNum()->maskText(), QStringLiteral("False"));
        // The letter table came from the file beside the program.
        QCOMPARE(programLetterTable().slot(0), QStringLiteral("A1 A2 A3 "));
    }

    // The client area: the back colour, and the background picture at its top left,
    // as the picture itself would be drawn there.
    void backgroundPicture()
    {
        MainWindowFixture f;
        f.showAndWait();
        QWidget *client = f.window->centralWidget();
        QImage drawn(client->size(), QImage::Format_RGB32);
        drawn.fill(Qt::black);
        client->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground); // the controls left out

        const QImage picture(QStringLiteral(":/background.gif"));
        QCOMPARE(picture.size(), QSize(569, 241));
        QImage expected(client->size(), QImage::Format_RGB32);
        expected.fill(QColor(195, 202, 244));
        QPainter(&expected).drawImage(0, 0, picture);
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                if (drawn.pixel(x, y) != expected.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("at %1,%2 the client area shows %3 instead of %4")
                                         .arg(x).arg(y)
                                         .arg(QColor(drawn.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name())));
            }
        }
    }

    // Qt never looks for its plugins beside the program, where the styles folder lies:
    // it would open every letter file in it at each start-up.
    void pluginSearchLeavesTheProgramFolderAlone()
    {
        const QString folder = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
        QVERIFY2(QDir(folder + QStringLiteral("/styles")).exists(), "the test runs without the styles beside it");
        QVERIFY2(!QCoreApplication::libraryPaths().contains(folder),
                 qPrintable(QCoreApplication::libraryPaths().join(u' ') + QStringLiteral(" holds the program's folder")));
    }

    // The style that makes the menu bar's overflow icons when first drawn draws them as
    // the style it wraps would: in either direction, at any pixel ratio, and still when
    // the style itself has gone by then.
    void deferredIconsDrawAsTheStyle_data()
    {
        QTest::addColumn<int>("pixmap");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("styleGone");
        const auto horizontal = int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("menu bar overflow") << horizontal << Qt::LeftToRight << 1.0 << false;
        QTest::newRow("right to left") << horizontal << Qt::RightToLeft << 1.0 << false;
        QTest::newRow("pixel ratio 2") << horizontal << Qt::LeftToRight << 2.0 << false;
        QTest::newRow("pixel ratio 1.5") << horizontal << Qt::LeftToRight << 1.5 << false;
        QTest::newRow("tool bar overflow") << int(QStyle::SP_ToolBarVerticalExtensionButton) << Qt::LeftToRight
                                           << 1.0 << false;
        QTest::newRow("others as they are") << int(QStyle::SP_DialogOkButton) << Qt::LeftToRight << 2.0 << false;
        QTest::newRow("style gone before drawing") << horizontal << Qt::LeftToRight << 1.0 << true;
    }
    void deferredIconsDrawAsTheStyle()
    {
        QFETCH(int, pixmap);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(qreal, ratio);
        QFETCH(bool, styleGone);
        const auto standard = QStyle::StandardPixmap(pixmap);
        const Qt::LayoutDirection before = QGuiApplication::layoutDirection();
        QGuiApplication::setLayoutDirection(direction);
        auto style = std::make_unique<DeferredIconStyle>(QStyleFactory::create(QApplication::style()->name()));
        QWidget widget;
        const QIcon deferred = style->standardIcon(standard, nullptr, &widget);
        const QStyle *base = styleGone ? QApplication::style() : style->baseStyle();
        const QIcon wrapped = base->standardIcon(standard, nullptr, &widget);
        if (styleGone)
            style.reset();
        QVERIFY(!wrapped.isNull());
        QVERIFY(!deferred.isNull());
        QCOMPARE(deferred.availableSizes(), wrapped.availableSizes());
        for (const int size : {8, 16, 32}) {
            const QPixmap drawn = deferred.pixmap(QSize(size, size), ratio);
            QCOMPARE(drawn.devicePixelRatio(), wrapped.pixmap(QSize(size, size), ratio).devicePixelRatio());
            QCOMPARE(drawn.toImage(), wrapped.pixmap(QSize(size, size), ratio).toImage());
            QCOMPARE(deferred.actualSize(QSize(size, size)), wrapped.actualSize(QSize(size, size)));
        }
        QGuiApplication::setLayoutDirection(before);
    }

    void layout_data()
    {
        // The layout as it stands in twips. The font is the one asked for; an empty
        // family means the layout names none. Self-sizing labels take their text's size.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twipsRect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("selfSizing");
        const QString tahoma = QStringLiteral("Tahoma"), msSans = QStringLiteral("MS Sans Serif");
        const int left = Qt::AlignLeft, right = Qt::AlignRight, centre = Qt::AlignHCenter, none = 0;
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name) << QString::fromLatin1(name); };
        row("lblNormal") << QRect(400, 120, 990, 195) << "Normal Nick" << tahoma << 8.25 << true << left << true << true;
        row("txtNormal") << QRect(240, 360, 3255, 285) << "" << tahoma << 8.25 << false << left << true << false;
        row("Label1") << QRect(360, 840, 2040, 195) << "Before-After Characters" << tahoma << 8.25 << true << left << true << true;
        row("optOptions(0)") << QRect(240, 1080, 2415, 255) << "Randomize Weird Characters" << tahoma << 8.25 << false << none << true << false;
        row("lblOptions(0)") << QRect(480, 1440, 2175, 255) << "# Weird Characters" << tahoma << 8.25 << false << left << true << false;
        row("sldNum") << QRect(2040, 1440, 1215, 200) << "" << msSans << 8.25 << false << none << true << false;
        row("lblOptions(1)") << QRect(3000, 1440, 495, 255) << "5" << tahoma << 8.25 << false << right << true << false;
        row("optOptions(1)") << QRect(240, 1920, 2535, 255) << "Pre-Defined Weird Characters" << tahoma << 8.25 << false << none << true << false;
        row("lblOptions(2)") << QRect(480, 2280, 495, 255) << "Left :" << tahoma << 8.25 << false << left << true << false;
        row("txtLeft") << QRect(1320, 2280, 1215, 285) << "" << tahoma << 8.25 << false << left << false << false;
        row("lblOptions(3)") << QRect(480, 2640, 495, 255) << "Right :" << tahoma << 8.25 << false << left << true << false;
        row("txtRight") << QRect(1320, 2640, 1215, 285) << "" << tahoma << 8.25 << false << left << false << false;
        row("cmdMove") << QRect(2640, 2280, 855, 615) << "" << msSans << 8.25 << false << none << false << false;
        row("cmdGenerate") << QRect(120, 3120, 3495, 375) << "Generate" << msSans << 8.25 << false << none << true << false;
        row("txtNumber") << QRect(3060, 3180, 495, 255) << "10" << tahoma << 8.25 << false << right << true << false;
        row("Label2") << QRect(4000, 120, 1110, 195) << "Modified Nick" << tahoma << 8.25 << true << left << true << true;
        row("lvModified") << QRect(3840, 360, 4455, 3015) << QString() << tahoma << 8.25 << false << none << true << false;
        row("lblPreview") << QRect(0, 3600, 8535, 735) << "" << msSans << 24.0 << true << centre << true << false;
        row("sbMain") << QRect(0, 4200, 8535, 255) << QString() << "" << 0.0 << false << none << true << false;
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twipsRect);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(int, alignment);
        QFETCH(bool, enabled);
        QFETCH(bool, selfSizing);
        MainWindowFixture f;
        f.showAndWait();
        auto *control = f.window->centralWidget()->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->parentWidget(), f.window->centralWidget());

        const QRect pixels(qRound(twipsRect.x() / 15.0), qRound(twipsRect.y() / 15.0),
                           qRound(twipsRect.width() / 15.0), qRound(twipsRect.height() / 15.0));
        QCOMPARE(control->pos(), pixels.topLeft());
        QCOMPARE(control->size(), selfSizing ? control->sizeHint() : pixels.size());
        if (!text.isNull())
            QCOMPARE(textOf(control), text);
        if (!family.isEmpty()) {
            auto *slider = qobject_cast<DMSlider *>(control);
            const QFont font = slider ? slider->Font() : control->font();
            QCOMPARE(font.family(), family);
            QCOMPARE(font.pointSizeF(), points);
            QCOMPARE(font.bold(), bold);
            QVERIFY2(!font.italic() && !font.underline() && !font.strikeOut(), "italic, underlined or struck out");
        }
        if (alignment != 0) {
            auto *label = qobject_cast<QLabel *>(control);
            auto *edit = qobject_cast<QLineEdit *>(control);
            const Qt::Alignment shown = label ? label->alignment() : edit->alignment();
            QCOMPARE(int(shown & Qt::AlignHorizontal_Mask), alignment);
        }
        auto *slider = qobject_cast<DMSlider *>(control);
        QCOMPARE(slider ? slider->Enabled() : control->isEnabled(), enabled);
        QVERIFY2(control->isVisible(), "the control is hidden at start-up");
        // Labels lie beneath the other controls; those are drawn whole, the number box
        // over Generate and the status bar over the preview.
        if (!qobject_cast<QLabel *>(control)) {
            QWidget *top = f.window->centralWidget()->childAt(control->geometry().center());
            QVERIFY2(top == control || control->isAncestorOf(top),
                     qPrintable(QStringLiteral("covered by %1").arg(top ? top->objectName() : QStringLiteral("nothing"))));
        }
    }

    void menusAndWindow()
    {
        MainWindowFixture f;
        // Name, caption and shortcut of every menu and entry, in menu-bar order.
        QStringList menus;
        auto describe = [](QAction *action, const QString &indent) {
            const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
            const QString caption = action->isSeparator() ? QStringLiteral("-") : action->text();
            QString line = indent + name + QLatin1Char(' ') + caption;
            if (!action->shortcut().isEmpty())
                line += QStringLiteral(" [") + action->shortcut().toString() + QLatin1Char(']');
            return line;
        };
        for (QAction *top : f.window->menuBar()->actions()) {
            menus.append(describe(top, QString()));
            // The Style menu's entries follow the styles installed; its own test has them.
            // The Target menu lists its targets when it first opens; so does its test.
            if (top->menu() && top->menu()->objectName() != QLatin1String("mnuStyle")) {
                for (QAction *entry : top->menu()->actions())
                    menus.append(describe(entry, QStringLiteral("  ")));
            }
        }
        const QStringList layout = {"mnuFile &File", "  mnuFileSave &Save List", "  mnuSep -", "  mnuQuit &Quit",
                                    "mnuEdit &Edit", "  mnuCopy &Copy Selected", "mnuStyle &Style",
                                    "mnuTarget &Target", "  mnuTargetAny &Any", "  mnuTargetSep -", "mnuAbout &About"};
        QCOMPARE(menus.join(QStringLiteral(" | ")), layout.join(QStringLiteral(" | ")));

        // A fixed border: no minimise or maximise box, the close box present.
        const Qt::WindowFlags flags = f.window->windowFlags();
        QVERIFY2(!(flags & Qt::WindowMinimizeButtonHint), "the window has a minimise box");
        QVERIFY2(!(flags & Qt::WindowMaximizeButtonHint), "the window has a maximise box");
        QVERIFY2(flags & Qt::WindowCloseButtonHint, "the window has no close box");
        f.showAndWait();
        QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
    }

    void focusOrder()
    {
        MainWindowFixture f;
        const QStringList expected = {"txtNumber", "txtNormal", "lvModified", "optOptions(0)",
                                      "optOptions(1)", "txtRight", "txtLeft", "sldNum",
                                      "cmdMove", "cmdGenerate"};
        QStringList chain;
        QWidget *w = f.txtNumber();
        for (int i = 0; i < expected.size(); ++i, w = w->nextInFocusChain()) {
            while (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty())
                w = w->nextInFocusChain();
            chain.append(w->objectName());
        }
        QCOMPARE(chain, expected);
    }

    void counters_data()
    {
        QTest::addColumn<Store>("stored");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("numTimes");
        QTest::addColumn<QString>("numGenerated");
        QTest::newRow("first opening") << Store{} << "This is the first time you open Zorbel2, enjoy!"
                                       << "1" << "0";
        QTest::newRow("second opening") << Store{{"NumTimes", "1"}, {"NumGenerated", "0"}}
                                        << "Zorbel2 has been opened 2 times. 0 nicks generated since first use"
                                        << "2" << "0";
        QTest::newRow("empty NumTimes is a first opening")
            << Store{{"NumTimes", ""}, {"NumGenerated", "55"}}
            << "This is the first time you open Zorbel2, enjoy!" << "1" << "0";
        QTest::newRow("blank before the count") << Store{{"NumTimes", " 41"}, {"NumGenerated", "7"}}
                                                << "Zorbel2 has been opened 42 times. 7 nicks generated since first use"
                                                << "42" << "7";
        QTest::newRow("no NumGenerated") << Store{{"NumTimes", "3"}}
                                         << "Zorbel2 has been opened 4 times. 0 nicks generated since first use"
                                         << "4" << "<missing>";
    }
    void counters()
    {
        QFETCH(Store, stored);
        QFETCH(QString, panel);
        QFETCH(QString, numTimes);
        QFETCH(QString, numGenerated);
        resetSettings(stored);
        MainWindowFixture f;
        QCOMPARE(f.panel(1)->text(), panel);
        QCOMPARE(storedSetting("NumTimes"), numTimes);
        QCOMPARE(storedSetting("NumGenerated"), numGenerated);
    }

    void generateStep_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("after");
        QTest::newRow("ten") << "0" << 10 << "10";
        QTest::newRow("none rewrites the old count") << "35" << 0 << "35";
        QTest::newRow("beyond 16 bits") << "32760" << 999 << "33759";
        QTest::newRow("not a number counts as 0") << "lots" << 10 << "10";
    }
    void generateStep()
    {
        QFETCH(QString, before);
        QFETCH(int, count);
        QFETCH(QString, after);
        resetSettings({{"NumTimes", "1"}, {"NumGenerated", before}});
        MainWindowFixture f;
        f.generate(QStringLiteral("nick"), count);
        QCOMPARE(storedSetting("NumGenerated"), after);
        QCOMPARE(f.panel(1)->text(),
                 QStringLiteral("Zorbel2 opened 2 times. %1 nicks generated since first use").arg(after));
        QCOMPARE(f.panel(2)->text(), QStringLiteral("Showing %1 result.").arg(count));
        QCOMPARE(f.lvModified()->count(), count);
    }

    // A count that cannot be used, or a store that cannot be written, leaves the count
    // as it is stored and the rest of the start-up runs: the window opens whole.
    void unusableCountStillOpensWindow_data()
    {
        QTest::addColumn<QString>("numTimes");
        QTest::newRow("letters") << "many";
        QTest::newRow("at the 16-bit limit") << "32767";
        QTest::newRow("beyond 16 bits") << "99999";
        QTest::newRow("40000") << "40000";
    }
    void unusableCountStillOpensWindow()
    {
        QFETCH(QString, numTimes);
        resetSettings({{"NumTimes", numTimes}});
        emptyLetterTable();
        const int loadsBefore = programLetterTableLoads();
        MainWindowFixture f;
        QCOMPARE(programLetterTableLoads() - loadsBefore, 1);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Zorbel2 v.2.0.13 by Quenfrey's Software"));
        QCOMPARE(int(f.window->generateCount()), 10);
        QVERIFY(f.optOptions(0)->isChecked());
        QCOMPARE(f.panel(1)->text(),
                 QStringLiteral("This opening is not counted: the stored count is not a number from 0 to 32766."));
        QCOMPARE(storedSetting("NumTimes"), numTimes);
        QVERIFY(!programLetterTable().slot(0).isEmpty());
        // Generate works and counts what it made; the opening count stays as it was.
        f.generate(QStringLiteral("nick"), 3);
        QCOMPARE(f.lvModified()->count(), 3);
        QCOMPARE(storedSetting("NumTimes"), numTimes);
    }

    void unwritableStoreStillOpensWindow()
    {
        BlockedSettingsStore blocked;
        const int loadsBefore = programLetterTableLoads();
        MainWindowFixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Zorbel2 v.2.0.13 by Quenfrey's Software"));
        QCOMPARE(programLetterTableLoads() - loadsBefore, 1);
        QCOMPARE(f.panel(1)->text(), QStringLiteral("This opening is not counted: the settings file cannot be used."));
    }

    void missingLetterFileOpensNormally()
    {
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Letters.dat");
        QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
        emptyLetterTable();
        const int loadsBefore = programLetterTableLoads();
        MainWindowFixture f;
        const int letterFileLoads = programLetterTableLoads() - loadsBefore;
        QVERIFY(QFile::rename(path + QStringLiteral(".away"), path));
        QCOMPARE(letterFileLoads, 1); // loading ran, and found nothing
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Zorbel2 v.2.0.13 by Quenfrey's Software"));
        QVERIFY(f.optOptions(0)->isChecked());
        QVERIFY(programLetterTable().slot(0).isEmpty());
        // Letters without look-alikes stay as they are.
        f.optOptions(1)->click();
        f.generate(QStringLiteral("ab"), 1);
        QCOMPARE(f.items(), QStringList{"ab"});
    }

    void optionSwitchesKeepTexts()
    {
        MainWindowFixture f;
        f.showAndWait();
        QTest::mouseClick(f.optOptions(1), Qt::LeftButton, {}, QPoint(6, 8));
        QVERIFY(f.optOptions(1)->isChecked());
        QVERIFY(f.txtLeft()->isEnabled() && f.txtRight()->isEnabled() && f.cmdMove()->isEnabled());
        QVERIFY(!f.sldNum()->isEnabled());
        QTest::keyClicks(f.txtLeft(), QStringLiteral("<<"));
        QTest::keyClicks(f.txtRight(), QStringLiteral(">>"));
        QTest::mouseClick(f.optOptions(0), Qt::LeftButton, {}, QPoint(6, 8));
        QVERIFY(!f.txtLeft()->isEnabled() && !f.txtRight()->isEnabled() && !f.cmdMove()->isEnabled());
        QVERIFY(f.sldNum()->isEnabled());
        QCOMPARE(f.txtLeft()->text(), QStringLiteral("<<"));
        QCOMPARE(f.txtRight()->text(), QStringLiteral(">>"));
    }

    void generateFollowsTheNick()
    {
        MainWindowFixture f;
        f.showAndWait();
        QTest::keyClick(f.txtNormal(), Qt::Key_A);
        QVERIFY(f.cmdGenerate()->isEnabled());
        QTest::keyClick(f.txtNormal(), Qt::Key_Backspace);
        QVERIFY(!f.cmdGenerate()->isEnabled());
        QTest::keyClick(f.txtNormal(), Qt::Key_Space);
        QVERIFY(f.cmdGenerate()->isEnabled());
    }

    void numberBoxFilter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("after"); // after the key, then a 7
        QTest::addColumn<int>("beeps");
        const int ctrl = Qt::ControlModifier;
        // Ctrl+letters type the codes 1 to 26; H types 8, which is backspace.
        for (int code = 1; code <= 26; ++code) {
            if (code == 8)
                continue;
            QTest::addRow("Ctrl+%c, code %d", 'A' + code - 1, code)
                << int(Qt::Key_A) + code - 1 << ctrl << QString(QChar(code)) << "10" << "107" << 1;
        }
        QTest::newRow("Ctrl+H, code 8") << int(Qt::Key_H) << ctrl << "\b" << "10" << "107" << 0;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b" << "10" << "17" << 0;
        for (int digit = 0; digit <= 9; ++digit)
            QTest::addRow("digit %d", digit) << int(Qt::Key_0) + digit << 0 << QString::number(digit) << "1"
                                             << QStringLiteral("1") + QString::number(digit) + QStringLiteral("7") << 0;
        const QList<QPair<int, QString>> others = {
            {Qt::Key_X, "x"}, {Qt::Key_X, "X"}, {Qt::Key_Minus, "-"}, {Qt::Key_Plus, "+"},
            {Qt::Key_Period, "."}, {Qt::Key_Comma, ","}, {Qt::Key_Space, " "}, {Qt::Key_Slash, "/"},
            {Qt::Key_Colon, ":"}, {Qt::Key_Return, "\r"}, {Qt::Key_Enter, "\r"}, {Qt::Key_Escape, "\x1b"},
            {Qt::Key_Eacute, "\u00e9"}, {Qt::Key_unknown, "\u0663"}};
        for (const auto &other : others)
            QTest::addRow("code %d", int(other.second.at(0).unicode()))
                << other.first << 0 << other.second << "10" << "107" << 1;
        QTest::newRow("fourth digit") << int(Qt::Key_5) << 0 << "5" << "105" << "105" << 0;
        QTest::newRow("Home keeps its role") << int(Qt::Key_Home) << 0 << "" << "10" << "710" << 0;
        QTest::newRow("Ctrl+Backspace, code 127") << int(Qt::Key_Backspace) << ctrl << "\x7f" << "10" << "107" << 1;
    }
    void numberBoxFilter()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, after);
        QFETCH(int, beeps);
        QGuiApplication::clipboard()->setText(QStringLiteral("5"));
        MainWindowFixture f;
        f.showAndWait();
        f.txtNumber()->setText(start);
        const int before = systemBeepCount();
        QTest::sendKeyEvent(QTest::Click, f.txtNumber(), Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(systemBeepCount() - before, beeps);
        QTest::keyClick(f.txtNumber(), Qt::Key_7);
        QCOMPARE(f.txtNumber()->text(), after);
    }

    void numberOfVariants_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("count");
        QTest::newRow("25") << "25" << 25;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("007") << "007" << 7;
        QTest::newRow("emptied") << "" << 0;
        QTest::newRow("pasted text") << "a1" << 0;
    }
    void numberOfVariants()
    {
        QFETCH(QString, number);
        QFETCH(int, count);
        MainWindowFixture f;
        f.txtNormal()->setText(QStringLiteral("x"));
        f.txtNumber()->setText(number);
        QCOMPARE(int(f.window->generateCount()), count);
        QTest::mouseClick(f.cmdGenerate(), Qt::LeftButton);
        QCOMPARE(f.lvModified()->count(), count);
        QCOMPARE(f.panel(2)->text(), QStringLiteral("Showing %1 result.").arg(count));
    }

    void shapes_data()
    {
        QTest::addColumn<bool>("predefined");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("calls");
        // Every draw is 0: letters take their first look-alike, decorations "(".
        QTest::newRow("random, slider at 5") << false << "" << "" << "ab" << "(((((A1B1)))))" << "RDRDRDDDDD";
        QTest::newRow("random, empty nick") << false << "" << "" << "" << "(((((" ")))))" << "RDDDDD";
        QTest::newRow("pre-defined") << true << "<<" << ">>" << "ab" << "<<A1B1>>" << "RDRD";
        QTest::newRow("pre-defined, empty boxes") << true << "" << "" << "a-b" << "A1-B1" << "RDRD";
        QTest::newRow("pre-defined, empty nick") << true << "[" << "]" << "" << "[]" << "";
    }
    void shapes()
    {
        QFETCH(bool, predefined);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, nick);
        QFETCH(QString, variant);
        QFETCH(QString, calls);
        MainWindowFixture f;
        if (predefined)
            f.optOptions(1)->click();
        f.txtLeft()->setText(left);
        f.txtRight()->setText(right);
        ScriptedRandom random({0.0});
        ProgramRandomGuard guard(random);
        f.generate(nick, 3);
        QCOMPARE(f.items(), (QStringList{variant, variant, variant}));
        QCOMPARE(random.calls, calls.repeated(3));
    }

    void sliderSetsTheDecorationLength()
    {
        MainWindowFixture f;
        f.showAndWait();
        // A press at the track's left end sets 0: random lengths from 1 to 10.
        QTest::mouseClick(f.sldNum(), Qt::LeftButton, {}, QPoint(1, 6));
        QCOMPARE(f.lblOptions1()->text(), QStringLiteral("0"));
        f.generate(QStringLiteral("nick"), 200);
        QSet<qsizetype> lengths;
        for (const QString &item : f.items()) {
            const qsizetype side = (item.size() - 8) / 2; // "nick" makes 8 characters here
            QCOMPARE(item.right(side), MirrorWeird(item.left(side)));
            lengths.insert(side);
        }
        QVERIFY(lengths.size() > 3);
        QVERIFY(*std::min_element(lengths.begin(), lengths.end()) >= 1);
        QVERIFY(*std::max_element(lengths.begin(), lengths.end()) <= 10);

        QTest::mouseClick(f.sldNum(), Qt::LeftButton, {}, QPoint(78, 6));
        QCOMPARE(f.lblOptions1()->text(), QStringLiteral("10"));
        f.generate(QStringLiteral("nick"), 5);
        for (const QString &item : f.items())
            QCOMPARE(item.size(), 8 + 20);
    }

    void generatingAgainReplacesTheList()
    {
        MainWindowFixture f;
        f.generate(QStringLiteral("abc"), 12);
        QCOMPARE(f.lvModified()->count(), 12);
        f.generate(QStringLiteral("abc"), 2);
        QCOMPARE(f.lvModified()->count(), 2);
    }

    void secondGenerateDuringABatchTakesOver()
    {
        resetSettings({{"NumTimes", "1"}, {"NumGenerated", "0"}});
        MainWindowFixture f;
        ScriptedRandom random({0.0});
        ProgramRandomGuard guard(random);
        f.optOptions(1)->click();
        f.txtNormal()->setText(QStringLiteral("a"));
        f.txtNumber()->setText(QStringLiteral("10"));
        int passes = 0;
        // The first pump of the first batch runs a second Generate of three.
        QTimer::singleShot(0, f.window.get(), [&] {
            ++passes;
            f.txtLeft()->setText(QStringLiteral("2nd"));
            f.txtNumber()->setText(QStringLiteral("3"));
            f.cmdGenerate()->click();
        });
        f.cmdGenerate()->click();
        QCOMPARE(passes, 1);
        QCOMPARE(f.items(), (QStringList{"2ndA1", "2ndA1", "2ndA1"}));
        QCOMPARE(f.panel(2)->text(), QStringLiteral("Showing 3 result."));
        QCOMPARE(storedSetting("NumGenerated"), QStringLiteral("3"));
    }

    void pumpRunsBeforeEachInsertion()
    {
        MainWindowFixture f;
        f.txtNormal()->setText(QStringLiteral("a"));
        f.txtNumber()->setText(QStringLiteral("4"));
        // A posted call that posts itself again runs once in every pump.
        QList<int> whilePumping;
        std::function<void()> watch = [&] {
            whilePumping.append(f.lvModified()->count());
            if (whilePumping.size() < 4)
                QMetaObject::invokeMethod(f.window.get(), watch, Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(f.window.get(), watch, Qt::QueuedConnection);
        f.cmdGenerate()->click();
        // Each pump sees the items before the one it precedes.
        QCOMPARE(whilePumping, (QList<int>{0, 1, 2, 3}));
        QCOMPARE(f.lvModified()->count(), 4);
    }

    void changesDuringABatchApplyToLaterPasses_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("items");
        // Pass 0 is made before the first pump, the change comes in that pump.
        QTest::newRow("a key typed into the nick box") << "nick" << QStringList{"<A1", "<A1B1", "<A1B1"};
        QTest::newRow("the left box") << "left" << QStringList{"<A1", "[A1", "[A1"};
        QTest::newRow("random decorations chosen") << "option" << QStringList{"<A1", "(A1)", "(A1)"};
    }
    void changesDuringABatchApplyToLaterPasses()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, items);
        MainWindowFixture f;
        f.showAndWait();
        ScriptedRandom random({0.0});
        ProgramRandomGuard guard(random);
        QTest::mouseClick(f.optOptions(1), Qt::LeftButton, {}, QPoint(6, 8));
        f.txtLeft()->setText(QStringLiteral("<"));
        f.txtNormal()->setText(QStringLiteral("a"));
        f.txtNumber()->setText(QStringLiteral("3"));
        f.sldNum()->setValue(1);
        if (change == QLatin1String("nick")) {
            // Typed as the window system delivers it: queued until an event pump runs.
            f.window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
            f.txtNormal()->setFocus();
            f.txtNormal()->end(false);
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                    f.window->windowHandle(), type, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        }
        QTimer::singleShot(0, f.window.get(), [&] {
            if (change == QLatin1String("nick"))
                return;
            if (change == QLatin1String("left"))
                f.txtLeft()->setText(QStringLiteral("["));
            else
                QTest::mouseClick(f.optOptions(0), Qt::LeftButton, {}, QPoint(6, 8));
        });
        f.cmdGenerate()->click();
        QCOMPARE(f.items(), items);
    }

    void counterStepReadsTheNumberBoxAfterTheBatch()
    {
        resetSettings({{"NumTimes", "1"}, {"NumGenerated", "100"}});
        MainWindowFixture f;
        f.showAndWait();
        f.txtNormal()->setText(QStringLiteral("a"));
        f.txtNumber()->setText(QStringLiteral("10"));
        QTimer::singleShot(0, f.window.get(), [&] {
            QTest::keyClick(f.txtNumber(), Qt::Key_Backspace);
            QTest::keyClick(f.txtNumber(), Qt::Key_3);
        });
        f.cmdGenerate()->click();
        QCOMPARE(f.txtNumber()->text(), QStringLiteral("13"));
        QCOMPARE(f.lvModified()->count(), 10); // the passes were fixed at the start
        QCOMPARE(storedSetting("NumGenerated"), QStringLiteral("113"));
        QCOMPARE(f.panel(1)->text(), QStringLiteral("Zorbel2 opened 2 times. 113 nicks generated since first use"));
        QCOMPARE(f.panel(2)->text(), QStringLiteral("Showing 10 result."));
    }

    void pairEditor_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("newLeft");
        QTest::addColumn<QString>("newRight");
        // Every draw is 0: a random pair is "(" and ")".
        QTest::newRow("both empty") << "" << "" << "(" << ")";
        QTest::newRow("left filled") << "(-" << "" << "(-" << "-)";
        QTest::newRow("right filled") << "" << "ab" << "ba" << "ab";
        QTest::newRow("both filled") << "x" << "y" << "(" << ")";
        QTest::newRow("blanks count as filled") << "  " << "" << "  " << "  ";
        QTest::newRow("an accent stays on its letter") << "e\u0301[" << "" << "e\u0301[" << "]e\u0301";
        QTest::newRow("a flag stays a flag") << "" << "(\U0001F1EB\U0001F1F7" << "\U0001F1EB\U0001F1F7)"
                                             << "(\U0001F1EB\U0001F1F7";
    }
    void pairEditor()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, newLeft);
        QFETCH(QString, newRight);
        MainWindowFixture f;
        f.showAndWait();
        QTest::mouseClick(f.optOptions(1), Qt::LeftButton, {}, QPoint(6, 8));
        f.txtLeft()->setText(left);
        f.txtRight()->setText(right);
        ScriptedRandom random({0.0});
        ProgramRandomGuard guard(random);
        QTest::mouseClick(f.cmdMove(), Qt::LeftButton);
        QCOMPARE(f.txtLeft()->text(), newLeft);
        QCOMPARE(f.txtRight()->text(), newRight);
    }

    void pairEditorMakesNewPairs()
    {
        MainWindowFixture f;
        f.optOptions(1)->click();
        QSet<QString> pairs;
        for (int i = 0; i < 20; ++i) {
            f.cmdMove()->click();
            const QString left = f.txtLeft()->text();
            QVERIFY(left.size() >= 1 && left.size() <= 10);
            QCOMPARE(f.txtRight()->text(), MirrorWeird(left));
            pairs.insert(left);
        }
        QVERIFY(pairs.size() > 10);
    }

    void enterInTheNickBoxGenerates()
    {
        MainWindowFixture f;
        f.showAndWait();
        f.txtNumber()->setText(QStringLiteral("4"));
        QTest::keyClicks(f.txtNormal(), QStringLiteral("zed"));
        QTest::keyClick(f.txtNormal(), Qt::Key_Return);
        QCOMPARE(f.lvModified()->count(), 4);
    }
};

ZORBEL2_UI_TEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"

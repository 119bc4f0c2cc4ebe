// The shipped styles: each one a good UTF-8 letter file (52 lines, or 62 with the
// digits) whose every character is an assigned one, a form of its own letter, drawn
// whole in one face by a font the program declares.
#include <Engine.h>
#include <Platform.h>
#include <StyleFont.h>

#include <MainWindowFixture.h>
#include <UiTest.h>

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>

#include <array>

namespace {
const QString StylesDir = QStringLiteral(ZORBEL2_STYLES_DIR);
const QString NamesScript = QStringLiteral(ZORBEL2_TEST_SOURCE_DIR "/unicode_names.py");

QString describe(char32_t code)
{
    return QStringLiteral("U+%1").arg(quint32(code), 4, 16, QLatin1Char('0')).toUpper();
}

// The glyphs the text gets in the font, fallback fonts included; 0 is the empty box.
// The glyph runs of the text laid out in the font, one per font used.
QList<QGlyphRun> glyphRunsOf(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

QList<quint32> glyphsOf(const QString &text, const QFont &font)
{
    QList<quint32> glyphs;
    for (const QGlyphRun &run : glyphRunsOf(text, font))
        glyphs += run.glyphIndexes();
    return glyphs;
}

QStringList familiesOf(const QList<QGlyphRun> &runs)
{
    QStringList families;
    for (const QGlyphRun &run : runs)
        families.append(run.rawFont().familyName());
    return families;
}

// Lines of what the helper script prints for the input.
QStringList runNamesScript(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess python;
    python.start(QStringLiteral("python3"), QStringList{NamesScript} + arguments);
    python.write(input);
    python.closeWriteChannel();
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        qFatal("unicode_names.py failed: %s", python.readAllStandardError().constData());
    QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n');
    lines.removeLast(); // after the last line end
    return lines;
}

// The font families of the font packages the program declares.
QStringList declaredFamilies()
{
    QStringList families;
    for (const QString &package : QStringLiteral(ZORBEL2_FONT_PACKAGES).split(u',')) {
        QProcess dpkg;
        dpkg.start(QStringLiteral("dpkg-query"), {QStringLiteral("-L"), package});
        dpkg.waitForFinished();
        for (const QString &file : QString::fromUtf8(dpkg.readAllStandardOutput()).split(u'\n')) {
            if (!file.endsWith(QLatin1String(".ttf")) && !file.endsWith(QLatin1String(".otf"))
                && !file.endsWith(QLatin1String(".ttc")))
                continue;
            const int id = QFontDatabase::addApplicationFont(file);
            families += QFontDatabase::applicationFontFamilies(id);
        }
    }
    return families;
}

QString styleOf(const QString &file)
{
    return QFileInfo(file).completeBaseName();
}

// Line k of a letter file as the table holds it: 0-25 the capitals, 26-51 the small
// letters, 52-61 the digits.
constexpr int LetterLines = 2 * LetterTable::SlotCount;
constexpr int AllLines = LetterLines + LetterTable::DigitCount;
const QStringList &piecesOfLine(const LetterTable &table, int k)
{
    return k < LetterLines ? table.pieces(k % 26, k >= 26) : table.digitPieces(k - LetterLines);
}

// What line k stands for: A-Z, a-z, 0-9.
QChar symbolOfLine(int k)
{
    return QChar(char16_t(k < 26 ? u'A' + k : k < LetterLines ? u'a' + k - 26 : u'0' + k - LetterLines));
}

QStringList styleFiles()
{
    QStringList files = QDir(StylesDir).entryList({"*.dat"}, QDir::Files, QDir::Name);
    for (QString &file : files)
        file = QDir(StylesDir).filePath(file);
    return files;
}
} // namespace

class TestStyles : public QObject
{
    Q_OBJECT

private:
    QFont m_listFont;
    QFont m_previewFont;
    QHash<char32_t, QString> m_names;
    QSet<QString> m_standIns; // "style<TAB>letter<TAB>look-alike"
    QStringList m_notInMixed;

    // Why a look-alike is not a form of the letter (or digit), or an empty text when it
    // is. Unicode tells: its first character decomposes to the letter (the mathematical,
    // circled, squared, fullwidth, parenthesized and letterlike letters do), or, having no
    // decomposition, is named after the letter (small capitals, negative circled letters),
    // or it is the letter itself with marks after it. A plain ASCII letter alone is never
    // a look-alike. The recipe's named stand-ins pass as they are. Case is not compared:
    // several styles have capital forms only.
    QString notAFormOf(const QString &style, QChar letter, const QString &lookAlike) const
    {
        if (m_standIns.contains(style + u'\t' + letter + u'\t' + lookAlike))
            return QString();
        const QList<uint> codes = lookAlike.toUcs4();
        const char32_t first = codes.value(0);
        if (first < 0x80) {
            if (QChar(first).toLower() != letter.toLower())
                return QStringLiteral("another letter");
            if (codes.size() == 1)
                return QStringLiteral("the plain letter");
            for (const uint mark : codes.mid(1)) {
                if (QChar::category(mark) != QChar::Mark_NonSpacing)
                    return QStringLiteral("the letter with more than marks");
            }
            return QString();
        }
        QString base = QChar::decomposition(first);
        if (base.isEmpty()) {
            static const char *const digitNames[] = {"ZERO", "ONE", "TWO",   "THREE", "FOUR",
                                                     "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
            const QString name = m_names.value(first);
            const QString wanted = letter.isDigit() ? QStringLiteral(" DIGIT ") + digitNames[letter.digitValue()]
                                                    : QStringLiteral(" ") + letter.toUpper();
            return name.endsWith(wanted) ? QString() : name + " names another letter";
        }
        base.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
        if (base.size() != 1 || base[0].toLower() != letter.toLower())
            return QStringLiteral("decomposes to ") + QChar::decomposition(first);
        return QString();
    }

private slots:
    void initTestCase()
    {
        MainWindowFixture f;
        m_listFont = f.lvModified()->font();
        m_previewFont = f.lblPreview()->font();
        QSet<char32_t> codes;
        for (const QString &file : styleFiles()) {
            QFile in(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            for (const char32_t code : QString::fromUtf8(in.readAll()).toUcs4())
                codes.insert(code);
        }
        const QList<char32_t> sorted(codes.begin(), codes.end());
        QByteArray input;
        for (const char32_t code : sorted)
            input += QByteArray::number(quint32(code), 16) + '\n';
        const QStringList names = runNamesScript({}, input);
        QCOMPARE(names.size(), sorted.size());
        for (qsizetype i = 0; i < sorted.size(); ++i)
            m_names.insert(sorted[i], names[i]);
        for (const QString &standIn : runNamesScript({QStringLiteral("--stand-ins")}))
            m_standIns.insert(standIn);
        QVERIFY(!m_standIns.isEmpty());
        m_notInMixed = runNamesScript({QStringLiteral("--not-in-mixed")});
    }

    void theStylesShip()
    {
        const QStringList wanted = {"Bold", "Italic", "Bold Italic", "Script", "Bold Script",
                                    "Fraktur", "Bold Fraktur", "Double-struck", "Sans-serif Bold",
                                    "Monospace", "Circled", "Negative Circled", "Squared",
                                    "Fullwidth", "Small Capitals", "Strikethrough", "Underlined", "Mixed",
                                    "Upside Down", "Negative Squared", "Superscript", "Zalgo", "Mirrored"};
        // The folder beside the program is a copy of the shipped one.
        const QStringList shipped = shippedStyleNames();
        for (const QString &name : wanted)
            QVERIFY2(shipped.contains(name), qPrintable(name + " is not shipped"));
        QStringList sorted = shipped;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(shipped, sorted);
        QCOMPARE(QDir(stylesFolderPath()).entryList({"*.dat"}, QDir::Files, QDir::Name),
                 QDir(StylesDir).entryList({"*.dat"}, QDir::Files, QDir::Name));
    }

    void style_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = QDir(StylesDir).entryList({"*.dat"}, QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << QDir(StylesDir).filePath(file);
    }
    void style()
    {
        QFETCH(QString, file);
        LetterTable table;
        const LetterFileLoad load = loadLetterTable(table, file);
        QCOMPARE(load.error, QString());
        QVERIFY2(load.utf8, "not read as UTF-8");
        QVERIFY2(load.lines == LetterLines || load.lines == AllLines, qPrintable(QString::number(load.lines) + " lines"));
        QCOMPARE(load.filled, LetterTable::SlotCount);
        for (int k = 0; k < load.lines; ++k) {
            const QString where = QStringLiteral("line %1: ").arg(k + 1);
            const QStringList pieces = piecesOfLine(table, k);
            if (k >= LetterLines && pieces.isEmpty())
                continue; // a digit Unicode has no form of stays as it is
            QVERIFY2(pieces.size() >= 2, qPrintable(where + "no look-alike"));
            QVERIFY2(pieces.last().isEmpty(), qPrintable(where + "does not end with a space"));
            for (const QString &piece : pieces.mid(0, pieces.size() - 1)) {
                QVERIFY2(!piece.isEmpty(), qPrintable(where + "an empty look-alike"));
                for (const char32_t code : piece.toUcs4()) {
                    QVERIFY2(code != 0xFFFD, qPrintable(where + "U+FFFD in " + piece));
                    QVERIFY2(QChar::category(code) != QChar::Other_NotAssigned,
                             qPrintable(where + describe(code) + " is not assigned"));
                    QVERIFY2(QChar::category(code) != QChar::Other_Control,
                             qPrintable(where + describe(code) + " is a control character"));
                }
                const QChar letter = symbolOfLine(k);
                const QString why = styleOf(file) == QLatin1String("Mixed") ? QString()
                                                                             : notAFormOf(styleOf(file), letter, piece);
                QVERIFY2(why.isEmpty(), qPrintable(where + piece + " (" + describe(piece.toUcs4().value(0))
                                                   + ") is not a form of " + letter + ": " + why));
                const QList<quint32> glyphs = glyphsOf(piece, m_previewFont);
                QVERIFY2(!glyphs.isEmpty(), qPrintable(where + piece + " lays out as nothing"));
                QVERIFY2(!glyphs.contains(0u),
                         qPrintable(where + piece + " (" + describe(piece.toUcs4().value(0))
                                    + ") has no font to draw it in the preview"));
            }
        }
    }

    // Each style in the face chosen for it, in the list's and the preview's font: every
    // look-alike laid out as one run (a mark in the font of its letter), no empty box, one
    // family for the whole style (Mixed gathers them all, so only its look-alikes are
    // whole), and that family from a font package the program declares.
    void drawnInOneFace_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("preview");
        for (const QString &file : styleFiles()) {
            QTest::newRow(qPrintable("list, " + styleOf(file))) << file << false;
            QTest::newRow(qPrintable("preview, " + styleOf(file))) << file << true;
        }
    }
    void drawnInOneFace()
    {
        QFETCH(QString, file);
        QFETCH(bool, preview);
        LetterTable table;
        QCOMPARE(loadLetterTable(table, file).filled, LetterTable::SlotCount);
        const QFont font = styleFont(preview ? m_previewFont : m_listFont, table);
        QSet<QString> families;
        for (int k = 0; k < AllLines; ++k) {
            for (const QString &piece : piecesOfLine(table, k)) {
                if (piece.isEmpty())
                    continue;
                const QList<QGlyphRun> runs = glyphRunsOf(piece, font);
                const QString what = QStringLiteral("%1 (%2, line %3)").arg(piece, describe(piece.toUcs4().value(0))).arg(k + 1);
                QVERIFY2(runs.size() == 1,
                         qPrintable(what + " is drawn in " + familiesOf(runs).join(QLatin1String(" and "))));
                QVERIFY2(!runs[0].glyphIndexes().contains(0u), qPrintable(what + " has no glyph in " + familiesOf(runs)[0]));
                // A face made bolder than it is fills its strokes: the face must have the weight.
                const QRawFont raw = runs[0].rawFont();
                QVERIFY2(QFontDatabase::weight(raw.familyName(), raw.styleName()) == raw.weight(),
                         qPrintable(QStringLiteral("%1 is drawn at weight %2 in %3 %4, a face of weight %5")
                                        .arg(what).arg(raw.weight()).arg(raw.familyName(), raw.styleName())
                                        .arg(QFontDatabase::weight(raw.familyName(), raw.styleName()))));
                families.insert(runs[0].rawFont().familyName());
            }
        }
        const QStringList drawnIn(families.begin(), families.end());
        if (styleOf(file) != QLatin1String("Mixed"))
            QVERIFY2(drawnIn.size() == 1, qPrintable("drawn in " + drawnIn.join(QLatin1String(", "))));
        static const QStringList declared = declaredFamilies();
        for (const QString &family : drawnIn)
            QVERIFY2(declared.contains(family), qPrintable(family + " is in none of " ZORBEL2_FONT_PACKAGES));
    }

    // A space between two look-alikes stays a gap in the window: their ink keeps at least
    // a third of a plain space apart, however far a face's letters reach past their width.
    void spacesStayGaps_data()
    {
        drawnInOneFace_data();
    }
    void spacesStayGaps()
    {
        QFETCH(QString, file);
        QFETCH(bool, preview);
        LetterTable table;
        QCOMPARE(loadLetterTable(table, file).filled, LetterTable::SlotCount);
        const QFont font = styleFont(preview ? m_previewFont : m_listFont, table);
        const qreal space = QFontMetricsF(preview ? m_previewFont : m_listFont).horizontalAdvance(u' ');
        for (int k = 0; k < AllLines; ++k) {
            for (const QString &piece : piecesOfLine(table, k)) {
                if (piece.isEmpty())
                    continue;
                // The look-alike on both sides of a space, as in "Zoë Nick".
                const QString text = piece + u' ' + piece;
                qreal inkBefore = -1e9, inkAfter = 1e9;
                qreal spaceAt = -1;
                for (const QGlyphRun &run : glyphRunsOf(text, font)) {
                    const QList<quint32> glyphs = run.glyphIndexes();
                    const QList<QPointF> positions = run.positions();
                    const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(glyphs);
                    for (qsizetype g = 0; g < glyphs.size(); ++g) {
                        if (run.rawFont().glyphIndexesForString(QStringLiteral(" ")).value(0) == glyphs[g])
                            spaceAt = positions[g].x();
                    }
                    for (qsizetype g = 0; g < glyphs.size(); ++g) {
                        if (advances[g].x() <= 0)
                            continue; // a mark: its letter's ink counts
                        const QRectF ink = run.rawFont().boundingRect(glyphs[g]).translated(positions[g]);
                        if (ink.isEmpty())
                            continue;
                        if (positions[g].x() < spaceAt || spaceAt < 0)
                            inkBefore = qMax(inkBefore, ink.right());
                        else
                            inkAfter = qMin(inkAfter, ink.left());
                    }
                }
                QVERIFY2(spaceAt >= 0, qPrintable(text + " has no space"));
                QVERIFY2(inkAfter - inkBefore >= space / 3,
                         qPrintable(QStringLiteral("%1 (line %2): the space is %3 pixels of clear ink, not %4")
                                        .arg(text).arg(k + 1).arg(inkAfter - inkBefore).arg(space / 3)));
            }
        }
    }

    // A letter file of one's own is drawn in one face too, its digits with its letters:
    // DejaVu Sans has the small capital A but not the circled digits, Symbola has both.
    void aLetterFileOfOnesOwnIsDrawnInOneFace()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList lines(LetterTable::SlotCount, QStringLiteral("\u1D00 "));
        lines += QStringList(LetterTable::SlotCount, QString());
        lines += QStringLiteral("\u24EA ");
        for (int d = 1; d < LetterTable::DigitCount; ++d)
            lines += QString(QChar(char16_t(0x2460 + d - 1))) + u' ';
        QFile file(dir.filePath(QStringLiteral("Mine.dat")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines.join(QLatin1String("\r\n")).toUtf8() + "\r\n");
        file.close();
        LetterTable table;
        QCOMPARE(loadLetterTable(table, file.fileName()).filled, LetterTable::SlotCount);
        ClockRandom random;
        const QString variant = ModifyNick(QStringLiteral("a0A1"), table, random);
        QCOMPARE(variant, QStringLiteral("\u1D00\u24EA\u1D00\u2460"));
        for (const QFont &base : {m_listFont, m_previewFont}) {
            const QList<QGlyphRun> runs = glyphRunsOf(variant, styleFont(base, table));
            QVERIFY2(runs.size() == 1, qPrintable(variant + " is drawn in " + familiesOf(runs).join(QLatin1String(" and "))));
            QVERIFY2(!runs[0].glyphIndexes().contains(0u), qPrintable(variant + " has an empty box"));
        }
    }

    // The window draws the variants of a style in its face and Classic's in the fonts
    // it always had.
    void theWindowDrawsTheStyleWhole_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("Strikethrough") << "Strikethrough";
        QTest::newRow("Script") << "Script";
        QTest::newRow("Fraktur") << "Fraktur";
    }
    void theWindowDrawsTheStyleWhole()
    {
        QFETCH(QString, style);
        MainWindowFixture f;
        f.optOptions(1)->click(); // the user's own, empty decorations: the variant is the nick
        QCOMPARE(loadLetterTable(programLetterTable(), styleLetterFilePath(style)).filled, LetterTable::SlotCount);
        f.generate(QStringLiteral("BEFHILMRCZego"), 3);
        QCOMPARE(f.lvModified()->count(), 3);
        for (int i = 0; i < 3; ++i) {
            f.lvModified()->setCurrentRow(i);
            QTest::mouseClick(f.lvModified()->viewport(), Qt::LeftButton, {},
                              f.lvModified()->visualItemRect(f.lvModified()->item(i)).center());
            const QString variant = f.lvModified()->item(i)->text();
            QCOMPARE(f.lblPreview()->text(), variant);
            for (const QFont &font : {f.lvModified()->font(), f.lblPreview()->font()}) {
                const QList<QGlyphRun> runs = glyphRunsOf(variant, font);
                QVERIFY2(runs.size() == 1, qPrintable(variant + " is drawn in " + familiesOf(runs).join(QLatin1String(" and "))));
                QVERIFY2(!runs[0].glyphIndexes().contains(0u), qPrintable(variant + " has an empty box"));
            }
        }
        QCOMPARE(loadLetterTable(programLetterTable(), letterFilePath()).filled, LetterTable::SlotCount);
        f.generate(QStringLiteral("Nick"), 1);
        QCOMPARE(f.lvModified()->font(), m_listFont);
        QCOMPARE(f.lblPreview()->font(), m_previewFont);
    }

    // A shipped style turns digits and accented letters, precomposed or not, too.
    void digitsAndAccentsAreStyled_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Bold") << "Bold" << QStringLiteral("Zo\u00EB_U\u0308nal 42")
                              << QStringLiteral("\U0001D419\U0001D428\U0001D41E\u0308_\U0001D414\u0308"
                                                "\U0001D427\U0001D41A\U0001D425 \U0001D7D2\U0001D7D0");
        // The enclosed styles leave an accented letter as typed: no declared font puts the
        // mark on the letter inside the enclosure.
        QTest::newRow("Circled") << "Circled" << QStringLiteral("\u00C71Ce\u0301")
                                 << QStringLiteral("\u00C7\u2460\u24B8e\u0301");
        QTest::newRow("Negative Circled") << "Negative Circled" << QStringLiteral("Zo\u00EB")
                                          << QStringLiteral("\U0001F169\U0001F15E\u00EB");
        QTest::newRow("Squared") << "Squared" << QStringLiteral("\u00C5x") << QStringLiteral("\u00C5\U0001F147");
        QTest::newRow("Negative Squared, as typed") << "Negative Squared" << QStringLiteral("\u00D6k")
                                                    << QStringLiteral("\u00D6\U0001F17A");
        QTest::newRow("Parenthesized") << "Parenthesized" << QStringLiteral("\u00E9a") << QStringLiteral("\u00E9\u249C");
        QTest::newRow("Strikethrough") << "Strikethrough" << QStringLiteral("\u00E90")
                                       << QStringLiteral("e\u0336\u03010\u0336");
        QTest::newRow("Parenthesized has no 0") << "Parenthesized" << QStringLiteral("a01")
                                                << QStringLiteral("\u249C0\u2474");
        QTest::newRow("Upside Down, backwards") << "Upside Down" << QStringLiteral("Bob 69\u00E9")
                                                << QStringLiteral("\u01DD\u030169 qo\uA4ED");
        QTest::newRow("Mirrored, backwards") << "Mirrored" << QStringLiteral("Rex 1") << QStringLiteral("1 x\u0258\u042F");
        QTest::newRow("Superscript") << "Superscript" << QStringLiteral("Tq2") << QStringLiteral("\u1D40\u146B\u00B2");
        QTest::newRow("Negative Squared") << "Negative Squared" << QStringLiteral("Ok") << QStringLiteral("\U0001F17E\U0001F17A");
    }
    void digitsAndAccentsAreStyled()
    {
        QFETCH(QString, style);
        QFETCH(QString, nick);
        QFETCH(QString, expected);
        LetterTable table;
        loadLetterTable(table, QDir(StylesDir).filePath(style + ".dat"));
        ClockRandom random;
        QCOMPARE(ModifyNick(nick, table, random), expected);
    }

    // Zalgo piles different marks on the same letter from one pick to the next.
    void zalgoVaries()
    {
        LetterTable table;
        loadLetterTable(table, QDir(StylesDir).filePath("Zalgo.dat"));
        ClockRandom random;
        QSet<QString> seen;
        for (int i = 0; i < 50; ++i) {
            const QString a = ModifyNick(QStringLiteral("a"), table, random);
            QVERIFY2(a.startsWith(u'a') && a.size() >= 3, qPrintable(a));
            seen.insert(a);
        }
        QVERIFY2(seen.size() >= 10, qPrintable(QStringLiteral("only %1 different").arg(seen.size())));
    }

    // Mixed holds every look-alike of every other style and of Letters.dat, case by case,
    // and every digit of the styles that have them, and nothing else; it leaves out the
    // styles the recipe names (read right to left, or with so many look-alikes that they
    // would crowd out the rest).
    void mixedHoldsAllTheOthers()
    {
        LetterTable mixed;
        loadLetterTable(mixed, QDir(StylesDir).filePath("Mixed.dat"));
        QStringList sources = QDir(StylesDir).entryList({"*.dat"}, QDir::Files);
        sources.removeAll("Mixed.dat");
        QVERIFY(!m_notInMixed.isEmpty());
        for (const QString &style : m_notInMixed)
            QVERIFY2(sources.removeAll(style + ".dat") == 1, qPrintable(style + " is not shipped"));
        std::array<QSet<QString>, AllLines> all;
        for (QString &source : sources)
            source = QDir(StylesDir).filePath(source);
        sources.append(QStringLiteral(ZORBEL2_LETTERS_DAT));
        for (const QString &source : sources) {
            LetterTable other;
            loadLetterTable(other, source);
            for (int k = 0; k < AllLines; ++k) {
                const QStringList have = piecesOfLine(mixed, k);
                for (const QString &piece : piecesOfLine(other, k)) {
                    QVERIFY2(piece.isEmpty() || have.contains(piece),
                             qPrintable(QStringLiteral("%1 of %2, line %3").arg(piece, source).arg(k + 1)));
                    all[k].insert(piece);
                }
            }
        }
        for (int k = 0; k < AllLines; ++k) {
            for (const QString &piece : piecesOfLine(mixed, k)) {
                QVERIFY2(piece.isEmpty() || all[k].contains(piece),
                         qPrintable(QStringLiteral("%1, line %2 of Mixed, is no other style's").arg(piece).arg(k + 1)));
            }
        }
    }
};

ZORBEL2_UI_TEST_MAIN(TestStyles)
#include "tst_styles.moc"

// The shipped styles: each one a good 52-line UTF-8 letter file whose every character
// is an assigned one that an installed font draws in the preview.
#include <Engine.h>
#include <Platform.h>

#include <MainWindowFixture.h>
#include <UiTest.h>

#include <QDir>
#include <QGlyphRun>
#include <QTextLayout>

namespace {
const QString StylesDir = QStringLiteral(ZORBEL2_STYLES_DIR);

QString describe(char32_t code)
{
    return QStringLiteral("U+%1").arg(quint32(code), 4, 16, QLatin1Char('0')).toUpper();
}

// The glyphs the text gets in the font, fallback fonts included; 0 is the empty box.
QList<quint32> glyphsOf(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    for (const QGlyphRun &run : layout.glyphRuns())
        glyphs += run.glyphIndexes();
    return glyphs;
}
} // namespace

// Whether a look-alike is a form of the letter, as far as Unicode tells: its first
// character decomposes to the letter (the mathematical, circled, squared, fullwidth and
// parenthesized letters do), or is the letter itself with marks after it. Characters
// with no decomposition, such as small capitals, are taken as they are. Case is not
// compared: several styles have capital forms only.
bool standsFor(const QString &lookAlike, QChar letter)
{
    const char32_t first = lookAlike.toUcs4().value(0);
    QString base = QChar::decomposition(first);
    if (base.isEmpty())
        base = QString::fromUcs4(&first, 1);
    base.removeIf([](QChar c) { return !c.isLetter(); });
    if (base.size() != 1 || base[0].unicode() > 0x7F)
        return QChar::decomposition(first).isEmpty() && first > 0x7F;
    return base[0].toLower() == letter.toLower();
}

class TestStyles : public QObject
{
    Q_OBJECT

private:
    QFont m_previewFont;

private slots:
    void initTestCase()
    {
        MainWindowFixture f;
        m_previewFont = f.lblPreview()->font();
    }

    void theStylesShip()
    {
        const QStringList wanted = {"Bold", "Italic", "Bold Italic", "Script", "Bold Script",
                                    "Fraktur", "Bold Fraktur", "Double-struck", "Sans-serif Bold",
                                    "Monospace", "Circled", "Negative Circled", "Squared",
                                    "Fullwidth", "Small Capitals", "Strikethrough", "Underlined", "Mixed"};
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
        QCOMPARE(load.lines, 52);
        QCOMPARE(load.filled, LetterTable::SlotCount);
        for (int k = 0; k < 52; ++k) {
            const QString where = QStringLiteral("line %1: ").arg(k + 1);
            const QStringList pieces = table.pieces(k % 26, k >= 26);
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
                const QChar letter(char16_t((k >= 26 ? u'a' : u'A') + k % 26));
                // Small Capitals has no drawable small capital Q: o with ogonek stands in.
                const bool standIn = file.endsWith(QLatin1String("/Small Capitals.dat")) && letter.toLower() == u'q'
                                     && piece == QStringLiteral("\u01EB");
                QVERIFY2(standsFor(piece, letter) || standIn || file.endsWith(QLatin1String("/Mixed.dat")),
                         qPrintable(where + piece + " (" + describe(piece.toUcs4().value(0)) + ") is not a form of "
                                    + letter));
                const QList<quint32> glyphs = glyphsOf(piece, m_previewFont);
                QVERIFY2(!glyphs.isEmpty(), qPrintable(where + piece + " lays out as nothing"));
                QVERIFY2(!glyphs.contains(0u),
                         qPrintable(where + piece + " (" + describe(piece.toUcs4().value(0))
                                    + ") has no font to draw it in the preview"));
            }
        }
    }

    // Mixed holds every look-alike of every other style and of Letters.dat, case by case.
    void mixedHoldsAllTheOthers()
    {
        LetterTable mixed;
        loadLetterTable(mixed, QDir(StylesDir).filePath("Mixed.dat"));
        QStringList sources = QDir(StylesDir).entryList({"*.dat"}, QDir::Files);
        sources.removeAll("Mixed.dat");
        for (QString &source : sources)
            source = QDir(StylesDir).filePath(source);
        sources.append(QStringLiteral(ZORBEL2_LETTERS_DAT));
        for (const QString &source : sources) {
            LetterTable other;
            loadLetterTable(other, source);
            for (int k = 0; k < 52; ++k) {
                const QStringList have = mixed.pieces(k % 26, k >= 26);
                for (const QString &piece : other.pieces(k % 26, k >= 26)) {
                    QVERIFY2(piece.isEmpty() || have.contains(piece),
                             qPrintable(QStringLiteral("%1 of %2, line %3").arg(piece, source).arg(k + 1)));
                }
            }
        }
    }
};

ZORBEL2_UI_TEST_MAIN(TestStyles)
#include "tst_styles.moc"

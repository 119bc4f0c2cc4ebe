// How the window draws a variant: emoji pictures whole in the colour emoji face, and a
// pile of marks kept within its own row of the list and within the visible part of the
// preview.
#include <Engine.h>
#include <StyleFont.h>
#include <VariantDelegate.h>
#include <VariantText.h>

#include <MainWindowFixture.h>
#include <UiTest.h>

#include <QGlyphRun>
#include <QImage>
#include <QListWidget>
#include <QPainter>

namespace {
const QString Family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
const QString ThumbsUpMedium = QStringLiteral("\U0001F44D\U0001F3FD");

// Each letter with eight marks above it and eight below: far taller than a row.
QString zalgo(const QString &letters)
{
    QString text;
    for (const QChar letter : letters) {
        text += letter;
        for (char16_t mark = 0x0300; mark < 0x0308; ++mark)
            text += QChar(mark);
        for (char16_t mark = 0x0316; mark < 0x031E; ++mark)
            text += QChar(mark);
    }
    return text;
}

QFont styleFontOf(const QString &style, const QFont &base)
{
    LetterTable table;
    if (loadLetterTable(table, QStringLiteral(ZORBEL2_STYLES_DIR "/") + style + QStringLiteral(".dat")).filled == 0)
        qFatal("no style %s", qPrintable(style));
    return styleFont(base, table);
}

// The glyphs of each face the text is laid out in, face by face.
QList<QPair<QString, int>> glyphsByFace(const QString &text, const QFont &font)
{
    QTextLayout layout(text);
    layOutVariant(layout, font);
    QList<QPair<QString, int>> faces;
    for (const QGlyphRun &run : layout.glyphRuns())
        faces.append({run.rawFont().familyName(), int(run.glyphIndexes().size())});
    return faces;
}

// Whether any pixel of the image outside rect differs from colour; where, when one does.
QString inkOutside(const QImage &image, const QRect &rect, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!rect.contains(x, y) && image.pixel(x, y) != colour)
                return QStringLiteral("ink at (%1, %2), outside (%3, %4) %5x%6")
                    .arg(x).arg(y).arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
        }
    }
    return QString();
}

int inkInside(const QImage &image, const QRect &rect, QRgb colour)
{
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += image.pixel(x, y) != colour ? 1 : 0;
    }
    return ink;
}
} // namespace

class TestVariantText : public QObject
{
    Q_OBJECT

private slots:
    // A family and a hand with its skin tone are one picture each, in the colour emoji
    // face, whatever the style's face; the letters stay in theirs.
    void emojiStayWhole_data()
    {
        QTest::addColumn<QFont>("font");
        QFont preview(QStringLiteral("MS Sans Serif"));
        preview.setPointSizeF(24);
        preview.setBold(true);
        QTest::newRow("the window's own font") << preview;
        QTest::newRow("Script's face") << styleFontOf(QStringLiteral("Script"), preview);
        QTest::newRow("Circled's face") << styleFontOf(QStringLiteral("Circled"), preview);
    }
    void emojiStayWhole()
    {
        QFETCH(QFont, font);
        QList<QPair<QString, int>> faces = glyphsByFace(QStringLiteral("Zo ") + Family + ThumbsUpMedium, font);
        // The runs come face by face: one in the emoji face with a glyph for each picture,
        // one in the letters' face.
        const QPair<QString, int> emoji = {emojiFontFamily(), 2};
        QVERIFY2(faces.size() == 2 && faces.contains(emoji),
                 qPrintable(QStringLiteral("laid out as %1").arg([&] {
                     QStringList parts;
                     for (const auto &[face, glyphs] : faces)
                         parts.append(QStringLiteral("%1 glyphs in %2").arg(glyphs).arg(face));
                     return parts.join(QStringLiteral(", "));
                 }())));
        faces.removeAll(emoji);
        QVERIFY(faces.first().first != emojiFontFamily());
    }

    // Each row of the list is drawn within its own rectangle: the marks above and below
    // are cut at its edges, not drawn over the rows beside it.
    void aRowKeepsToItself()
    {
        QListWidget list;
        list.setItemDelegate(new VariantDelegate(&list));
        list.resize(300, 200);
        const QString text = zalgo(QStringLiteral("Nick"));
        list.addItem(text);
        list.addItem(text + text + text + text + text + text); // wider than the row: elided
        for (int row = 0; row < 2; ++row) {
            QStyleOptionViewItem option;
            option.initFrom(list.viewport());
            option.widget = &list;
            option.font = list.font();
            const QRect rect(0, 40, 300, list.sizeHintForRow(row));
            option.rect = rect;
            QImage image(300, 40 + rect.height() + 40, QImage::Format_RGB32);
            const QRgb sentinel = qRgb(1, 2, 3);
            image.fill(sentinel);
            {
                QPainter painter(&image);
                list.itemDelegate()->paint(&painter, option, list.model()->index(row, 0));
            }
            const QString outside = inkOutside(image, rect, sentinel);
            QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("row %1: ").arg(row) + outside));
            QVERIFY2(inkInside(image, rect, sentinel) > 0, "the row is drawn at all");
        }
    }

    // The preview's text is drawn only where no control lies over the preview (the
    // status bar covers its foot, and draws no background of its own).
    void thePreviewKeepsOutOfWhatCoversIt()
    {
        QWidget window;
        window.resize(300, 120);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        auto *preview = new VariantPreview(&window);
        preview->setGeometry(0, 0, 300, 100);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(24);
        preview->setFont(font);
        preview->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        auto *bar = new QWidget(&window); // laid over the preview's foot, like the status bar
        bar->setGeometry(0, 60, 300, 60);
        const QRect barArea = bar->geometry();
        QCOMPARE(preview->drawnArea(), QRegion(0, 0, 300, 60));

        const QImage empty = window.grab().toImage();
        preview->setText(zalgo(QStringLiteral("Nick")));
        const QImage drawn = window.grab().toImage();
        QCOMPARE(drawn.copy(barArea), empty.copy(barArea));
        QVERIFY2(drawn.copy(0, 0, 300, 60) != empty.copy(0, 0, 300, 60), "the preview is drawn at all");
        // Without anything over it, it draws into that part too.
        bar->hide();
        QVERIFY(window.grab().toImage().copy(barArea) != empty.copy(barArea));
    }

    // The window itself: a pile of marks in the preview leaves the status bar as it was,
    // and the list draws through the variant drawing too.
    void theWindowKeepsThePreviewOutOfTheStatusBar()
    {
        MainWindowFixture f;
        f.showAndWait();
        QVERIFY(qobject_cast<VariantDelegate *>(f.lvModified()->itemDelegate()));
        QTest::mouseClick(f.optOptions(1), Qt::LeftButton); // no decorations: the nick alone
        f.generate(zalgo(QStringLiteral("Ngj")), 1);
        QCOMPARE(f.lvModified()->count(), 1);
        QVERIFY(f.lblPreview()->text().isEmpty());
        const QWidget *bar = f.control<QStatusBar>("sbMain");
        const QRect barArea(bar->mapTo(f.window.get(), QPoint(0, 0)), bar->size());
        const QImage before = f.window->grab(barArea).toImage();
        f.lvModified()->setCurrentRow(0);
        QCOMPARE(f.lblPreview()->text(), f.items().first());
        QVERIFY2(f.window->grab(barArea).toImage() == before, "the preview's marks reach into the status bar");
    }
};

ZORBEL2_UI_TEST_MAIN(TestVariantText)
#include "tst_varianttext.moc"

#pragma once
// The list of generated variants. While a batch grows it one item per event pump, it
// lays itself out and repaints at most every 30 ms instead of after every insertion,
// which would cost far more than making the variants; the user still sees it fill.

#include <QElapsedTimer>
#include <QListWidget>

// What a variant's note tells: its length in characters, and a warning when it holds
// characters that many platforms hide or reject. The note is the item's tooltip and,
// for screen readers, its description.
QString variantNote(const QString &variant);

class VariantList : public QListWidget
{
    Q_OBJECT

public:
    explicit VariantList(QWidget *parent = nullptr);

    // Adds a variant at the end, with its note as tooltip and description; more, when
    // given, follows the note on lines of its own.
    void addVariant(const QString &variant, const QString &more = QString());

    void doItemsLayout() override;

    // Paces the list for the life of one batch.
    class Growth
    {
    public:
        explicit Growth(VariantList *list);
        ~Growth();
        Growth(const Growth &) = delete;
        Growth &operator=(const Growth &) = delete;

        // Around each event pump: the list catches up when its 30 ms have passed.
        void beforePump();
        void afterPump();

    private:
        VariantList *m_list;
        QElapsedTimer m_sinceRefresh;
    };

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void hold();
    void release();

    bool m_held = false;
    bool m_layoutPending = false;
};

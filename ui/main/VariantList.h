#pragma once
// The list of generated variants. While a batch grows it one item per event pump, it
// lays itself out and repaints at most every 30 ms instead of after every insertion,
// which would cost far more than making the variants; the user still sees it fill.

#include <QElapsedTimer>
#include <QListWidget>

#include <memory>

class VariantNotes;

class VariantList : public QListWidget
{
    Q_OBJECT

public:
    explicit VariantList(QWidget *parent = nullptr);

    // Adds a variant at the end. Its note (VariantNote.h), the item's tooltip and, for
    // screen readers, its description, is made by notes when first asked for; without
    // notes it tells the length and the warnings only.
    void addVariant(const QString &variant, std::shared_ptr<const VariantNotes> notes = nullptr);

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

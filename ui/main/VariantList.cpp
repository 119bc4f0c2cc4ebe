#include "VariantList.h"

#include <Engine.h>

#include <QKeyEvent>
#include <QStringList>

namespace {
// A variant whose note is made when something first asks for it (a tooltip, a screen
// reader, the selection), and then kept.
class VariantItem : public QListWidgetItem
{
public:
    VariantItem(const QString &variant, std::shared_ptr<const VariantNotes> notes, QListWidget *list)
        : QListWidgetItem(variant, list), m_notes(std::move(notes))
    {
    }

    QVariant data(int role) const override
    {
        if (role != Qt::ToolTipRole && role != Qt::AccessibleDescriptionRole)
            return QListWidgetItem::data(role);
        if (!m_made) {
            m_note = m_notes ? m_notes->note(text()) : variantNote(text());
            m_made = true;
            m_notes.reset(); // made: what made it may go once no other item needs it
        }
        return m_note;
    }

private:
    mutable std::shared_ptr<const VariantNotes> m_notes;
    mutable QString m_note;
    mutable bool m_made = false;
};
} // namespace

VariantList::VariantList(QWidget *parent) : QListWidget(parent)
{
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void VariantList::addVariant(const QString &variant, std::shared_ptr<const VariantNotes> notes)
{
    new VariantItem(variant, std::move(notes), this);
}

void VariantList::keyPressEvent(QKeyEvent *event)
{
    // Tabbing in makes the first row current without selecting it; the first arrow key
    // then selects that row instead of stepping past it.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (selectedItems().isEmpty() && count() > 0) {
            QListWidgetItem *current = currentItem();
            setCurrentItem(current ? current : item(0), QItemSelectionModel::ClearAndSelect);
            scrollToItem(currentItem());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListWidget::keyPressEvent(event);
}

void VariantList::doItemsLayout()
{
    if (m_held) {
        m_layoutPending = true;
        return;
    }
    QListWidget::doItemsLayout();
}

void VariantList::hold()
{
    m_held = true;
    setUpdatesEnabled(false);
}

void VariantList::release()
{
    m_held = false;
    if (m_layoutPending) {
        m_layoutPending = false;
        QListWidget::doItemsLayout();
    }
    setUpdatesEnabled(true);
}

VariantList::Growth::Growth(VariantList *list) : m_list(list)
{
    m_list->hold();
    m_sinceRefresh.start();
}

VariantList::Growth::~Growth()
{
    m_list->release();
}

void VariantList::Growth::beforePump()
{
    if (m_sinceRefresh.elapsed() >= 30) {
        m_list->release();
        m_sinceRefresh.restart();
    }
}

void VariantList::Growth::afterPump()
{
    m_list->hold();
}

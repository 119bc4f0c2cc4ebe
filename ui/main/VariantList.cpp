#include "VariantList.h"

VariantList::VariantList(QWidget *parent) : QListWidget(parent)
{
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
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

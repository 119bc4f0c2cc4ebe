#include "VariantList.h"

#include <Platform.h>

#include <QKeyEvent>
#include <QStringList>

QString variantNote(const QString &variant)
{
    bool softHyphen = false, zeroWidth = false, control = false;
    qsizetype characters = 0;
    for (const char32_t c : variant.toUcs4()) {
        ++characters;
        softHyphen = softHyphen || c == 0x00AD;
        zeroWidth = zeroWidth || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF;
        control = control || QChar::category(c) == QChar::Other_Control;
    }
    QString note = characters == 1 ? QStringLiteral("1 character")
                                   : QStringLiteral("%1 characters").arg(characters);
    QStringList hidden;
    if (softHyphen)
        hidden.append(QStringLiteral("a soft hyphen"));
    if (zeroWidth)
        hidden.append(QStringLiteral("zero-width characters"));
    if (control)
        hidden.append(QStringLiteral("control characters"));
    if (!hidden.isEmpty())
        note += QStringLiteral("\nHolds ") + hidden.join(QStringLiteral(", "))
                + QStringLiteral(": many platforms hide or reject these.");
    if (!fitsWindows1252(variant))
        note += QStringLiteral("\nHolds characters outside Windows-1252: older programs may show them as \"?\".");
    return note;
}

VariantList::VariantList(QWidget *parent) : QListWidget(parent)
{
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void VariantList::addVariant(const QString &variant, const QString &more)
{
    auto *item = new QListWidgetItem(variant, this);
    const QString note = more.isEmpty() ? variantNote(variant) : variantNote(variant) + u'\n' + more;
    item->setToolTip(note);
    item->setData(Qt::AccessibleDescriptionRole, note);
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

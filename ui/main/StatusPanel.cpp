#include "StatusPanel.h"

#include <QPainter>
#include <QStyle>

StatusPanel::StatusPanel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void StatusPanel::showText(const QString &text)
{
    setText(text);
    if (m_keepsWholeText)
        setMinimumWidth(QLabel::sizeHint().width());
    refreshToolTip();
}

void StatusPanel::setKeepsWholeText(bool keeps)
{
    m_keepsWholeText = keeps;
}

QSize StatusPanel::minimumSizeHint() const
{
    // A panel that may elide can shrink to nothing; its neighbour then keeps its text.
    const QSize hint = QLabel::minimumSizeHint();
    return m_keepsWholeText ? hint : QSize(0, hint.height());
}

void StatusPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

void StatusPanel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    refreshToolTip();
}

void StatusPanel::refreshToolTip()
{
    const bool cut = fontMetrics().horizontalAdvance(text()) > contentsRect().width();
    setToolTip(cut ? text() : QString());
}

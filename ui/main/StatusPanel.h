#pragma once
// A text panel of the status bar. A text wider than the panel is cut at its end with an
// ellipsis, and the whole text is then the panel's tooltip; text() is always the whole
// text.

#include <QLabel>

class StatusPanel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusPanel(QWidget *parent = nullptr);

    // Shows a text. A panel that must always show its whole text widens to it.
    void showText(const QString &text);
    void setKeepsWholeText(bool keeps);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshToolTip();

    bool m_keepsWholeText = false;
};

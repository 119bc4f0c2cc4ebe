#pragma once
// The About box: title, version, copyright notice and the legal warning. A new window is
// built for every showing; it keeps nothing between them.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmAbout : public QDialog
{
    Q_OBJECT

public:
    // With an owner the box is centred on it and the owner takes no input while it shows.
    explicit frmAbout(QWidget *owner = nullptr);

    QLabel *imgLogo;
    QLabel *imgIcon;
    QLabel *lblProgName;
    QLabel *lblProgVersion;
    QLabel *lblProgCopy;
    QPlainTextEdit *txtLaw;
    QPushButton *cmdOk;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void cmdOk_Click();
    QIcon mainWindowIcon() const;
};

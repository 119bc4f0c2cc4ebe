#include "frmAbout.h"

#include <Platform.h>
#include <SystemColours.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
QFont makeFont(const QString &family, double points, int weight)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setWeight(QFont::Weight(weight == 700 ? QFont::Bold : QFont::Normal));
    return font;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QRect &rect, const QFont &font,
                  const QString &designText)
{
    auto *label = new QLabel(designText, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(rect);
    label->setFont(font);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

// The legal warning, kept as the pieces it is written in; each piece but the last ends
// in a blank, so the whole reads as one paragraph that the box wraps to its width.
QString legalWarning()
{
    const QStringList pieces = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                                QStringLiteral(" "), QString()};
    return pieces.join(QString());
}
} // namespace

frmAbout::frmAbout(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(twips(6195), twips(3750));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(twipsRect(0, 0, 6195, 1155));
    imgLogo->setPixmap(QPixmap(QStringLiteral(":/banner.jpg")));

    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(twipsRect(240, 1320, 480, 480));
    imgIcon->setScaledContents(true);

    lblProgName = makeLabel(this, "lblProgName", twipsRect(960, 1320, 4575, 495),
                            makeFont(QStringLiteral("Arial Black"), 15.75, 700),
                            QStringLiteral("App Name"));
    lblProgVersion = makeLabel(this, "lblProgVersion", twipsRect(960, 1800, 2175, 255),
                               makeFont(QStringLiteral("Arial"), 8.25, 400),
                               QStringLiteral("App Version"));
    lblProgCopy = makeLabel(this, "lblProgCopy", twipsRect(960, 2040, 3375, 255),
                            makeFont(QStringLiteral("Arial"), 8.25, 400),
                            QStringLiteral("App Copyright"));

    txtLaw = new QPlainTextEdit(this);
    txtLaw->setObjectName(QStringLiteral("txtLaw"));
    txtLaw->setGeometry(twipsRect(960, 2520, 5055, 495));
    txtLaw->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtLaw->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtLaw->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLaw->setTabChangesFocus(true);
    txtLaw->installEventFilter(this);

    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(twipsRect(4920, 3240, 1130, 350));
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmAbout::cmdOk_Click);

    setTabOrder(txtLaw, cmdOk);
    txtLaw->setFocus();

    Form_Load();
}

void frmAbout::Form_Load()
{
    const QIcon icon = mainWindowIcon();
    setWindowTitle(QStringLiteral("About ") + AppIdentity::title());
    imgIcon->setPixmap(icon.pixmap(imgIcon->size()));
    setWindowIcon(icon);
    lblProgName->setText(AppIdentity::title());
    lblProgVersion->setText(QStringLiteral("Version ") + AppIdentity::versionNumbers());
    lblProgCopy->setText(AppIdentity::copyright());
    txtLaw->setPlainText(legalWarning());
}

void frmAbout::cmdOk_Click()
{
    accept();
}

QIcon frmAbout::mainWindowIcon() const
{
    if (parentWidget())
        return parentWidget()->window()->windowIcon();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("frmMain"))
            return widget->windowIcon();
    }
    return QApplication::windowIcon();
}

void frmAbout::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Two etched separators: a shadow line with a highlight line one pixel below it.
    QPainter painter(this);
    const int left = twips(960);
    const int right = twips(6000);
    for (const int y : {twips(2400), twips(3120)}) {
        painter.setPen(systemColour(16)); // button shadow
        painter.drawLine(left, y, right, y);
        painter.setPen(systemColour(20)); // button highlight
        painter.drawLine(left, y + 1, right, y + 1);
    }
}

void frmAbout::keyPressEvent(QKeyEvent *event)
{
    // No button is the cancel button: Escape leaves the box open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Ok is the default button also while the multi-line warning box has the focus.
    if (watched == txtLaw && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cmdOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

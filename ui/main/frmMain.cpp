#include "frmMain.h"

#include "KeyAscii.h"
#include "ListFile.h"
#include "MenuText.h"
#include "StatusPanel.h"
#include "StyleFont.h"
#include "StyleMenu.h"
#include "SystemBeep.h"
#include "TargetMenu.h"
#include "UsageCounters.h"
#include "VariantList.h"
#include "VariantText.h"
#include "ViewerMenu.h"
#include "VoiceMenu.h"

#include <DMSlider.h>
#include <Engine.h>
#include <Platform.h>
#include <PropertySetFile.h>
#include <ResourcePicture.h>
#include <frmAbout.h>

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>

#include <future>
#include <optional>

// Qt looks for plugins in the program's own folder too, and takes the styles folder
// beside the program for one of style plugins: it would open every letter file there
// while the application starts. No plugin of ours lives there. This runs inside the
// application object's constructor, before Qt first looks.
static void keepPluginSearchOutOfTheProgramFolder()
{
    QCoreApplication::removeLibraryPath(QDir(QCoreApplication::applicationDirPath()).canonicalPath());
}
Q_COREAPP_STARTUP_FUNCTION(keepPluginSearchOutOfTheProgramFolder)

const QString frmMain::ListFilter = QStringLiteral("Text Files (*.txt)|*.txt;|All Formats(*.*)|*.*;|");

namespace {
const QColor BackColour(195, 202, 244);

// The client area: the back colour with the background picture at its top left.
class ClientArea : public QWidget
{
public:
    // The picture at a byte a pixel: painting reads it through its colour table, one
    // stretch at a time, as much as it paints.
    explicit ClientArea(QWidget *parent)
        : QWidget(parent), m_picture(resourcePicture(QStringLiteral(":/background.gif")))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), BackColour);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

QFont tahoma(bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

QFont msSansSerif(double points, bool bold = false)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont previewFont()
{
    return msSansSerif(24, true);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

template <typename Widget>
Widget *place(Widget *widget, const char *name, const QRect &rect, const QFont &font)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(rect);
    widget->setFont(font);
    return widget;
}

QLabel *whiteLabel(QWidget *parent, const char *name, const QString &text, const QRect &rect,
                   const QFont &font, bool selfSizing)
{
    auto *label = place(new QLabel(text, parent), name, rect, font);
    label->setTextFormat(Qt::PlainText);
    setBackground(label, Qt::white);
    if (selfSizing)
        label->adjustSize();
    return label;
}

// Runs a handler at an event's boundary: a failure on input that can really come ends
// the handler, never the program.
template <typename Handler>
void guarded(Handler handler)
{
    try {
        handler();
    } catch (const RuntimeError &) {
    }
}

// The layout's fonts are the classic Windows faces; where they are missing, the metric
// twin of Arial comes closest in width, so texts fit the controls laid out for them.
void substituteWindowsFonts()
{
    const QStringList fallbacks = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
    for (const char *family : {"Tahoma", "MS Sans Serif", "Arial", "Arial Black"})
        QFont::insertSubstitutions(QString::fromLatin1(family), fallbacks);
}

// Option buttons with a 13-pixel circle and a 3-pixel gap before the caption, so the
// captions fit the widths they were laid out for.
class CompactOptionStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return 13;
        case PM_RadioButtonLabelSpacing: return 3;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

QIcon iconOf(const QStringList &pictures)
{
    QIcon icon;
    for (const QString &picture : pictures)
        icon.addPixmap(QPixmap::fromImage(resourcePicture(picture)));
    return icon;
}
} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmMain"));
    // Either on a thread of its own or, without one to spare, when Form_Load asks.
    m_countersStep = std::async(std::launch::async | std::launch::deferred, &UsageCounters::startupStep);
    substituteWindowsFonts();
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(iconOf({QStringLiteral(":/icon16.png"), QStringLiteral(":/icon32.png"), QStringLiteral(":/icon64.png")}));
    buildLayout();
    buildMenus();
    connectHandlers();
    Form_Load();
}

void frmMain::buildLayout()
{
    auto *client = new ClientArea(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twips(8535), twips(4455));
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Labels first: they lie beneath the controls that overlap them.
    lblNormal = whiteLabel(client, "lblNormal", QStringLiteral("Normal Nick"),
                           twipsRect(400, 120, 990, 195), tahoma(true), true);
    Label1 = whiteLabel(client, "Label1", QStringLiteral("Before-After Characters"),
                        twipsRect(360, 840, 2040, 195), tahoma(true), true);
    lblOptions[0] = whiteLabel(client, "lblOptions(0)", QStringLiteral("# Weird Characters"),
                               twipsRect(480, 1440, 2175, 255), tahoma(), false);
    lblOptions[1] = whiteLabel(client, "lblOptions(1)", QStringLiteral("0"),
                               twipsRect(3000, 1440, 495, 255), tahoma(), false);
    lblOptions[1]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblOptions[2] = whiteLabel(client, "lblOptions(2)", QStringLiteral("Left :"),
                               twipsRect(480, 2280, 495, 255), tahoma(), false);
    lblOptions[3] = whiteLabel(client, "lblOptions(3)", QStringLiteral("Right :"),
                               twipsRect(480, 2640, 495, 255), tahoma(), false);
    Label2 = whiteLabel(client, "Label2", QStringLiteral("Modified Nick"),
                        twipsRect(4000, 120, 1110, 195), tahoma(true), true);
    lblPreview = place(new VariantPreview(client), "lblPreview", twipsRect(0, 3600, 8535, 735),
                       previewFont());
    lblPreview->setTextFormat(Qt::PlainText);
    lblPreview->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackground(lblPreview, BackColour);
    QPalette previewPalette = lblPreview->palette();
    previewPalette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Text));
    lblPreview->setPalette(previewPalette);

    txtNormal = place(new QLineEdit(client), "txtNormal", twipsRect(240, 360, 3255, 285), tahoma());

    optGroup = new QButtonGroup(this);
    auto *optionStyle = new CompactOptionStyle;
    optionStyle->setParent(this);
    const char *optionNames[] = {"optOptions(0)", "optOptions(1)"};
    const QString optionTexts[] = {QStringLiteral("Randomize Weird Characters"),
                                   QStringLiteral("Pre-Defined Weird Characters")};
    const QRect optionRects[] = {twipsRect(240, 1080, 2415, 255), twipsRect(240, 1920, 2535, 255)};
    for (int i = 0; i < 2; ++i) {
        optOptions[i] = place(new QRadioButton(optionTexts[i], client), optionNames[i], optionRects[i], tahoma());
        optOptions[i]->setStyle(optionStyle);
        optOptions[i]->setBackgroundRole(QPalette::Window); // buttons fill with the button face
        setBackground(optOptions[i], Qt::white);
        optGroup->addButton(optOptions[i], i);
    }

    sldNum = new DMSlider(client);
    sldNum->ReadProperties(readPropertySet(QStringLiteral(":/frmMain.sldNum.json"), QStringLiteral("sldNum")));
    sldNum->setObjectName(QStringLiteral("sldNum"));
    sldNum->setGeometry(twipsRect(2040, 1440, 1215, 200));

    txtLeft = place(new QLineEdit(client), "txtLeft", twipsRect(1320, 2280, 1215, 285), tahoma());
    txtLeft->QWidget::setEnabled(false);
    txtRight = place(new QLineEdit(client), "txtRight", twipsRect(1320, 2640, 1215, 285), tahoma());
    txtRight->QWidget::setEnabled(false);

    cmdMove = place(new QPushButton(client), "cmdMove", twipsRect(2640, 2280, 855, 615), msSansSerif(8.25));
    cmdMove->setIcon(iconOf({QStringLiteral(":/move.png")}));
    cmdMove->setIconSize(QSize(32, 32));
    cmdMove->setToolTip(QStringLiteral("Complete the pair, or make a new random pair"));

    cmdGenerate = place(new QPushButton(QStringLiteral("Generate"), client), "cmdGenerate",
                        twipsRect(120, 3120, 3495, 375), msSansSerif(8.25));

    txtNumber = place(new QLineEdit(QStringLiteral("10"), client), "txtNumber",
                      twipsRect(3060, 3180, 495, 255), tahoma());
    txtNumber->setAlignment(Qt::AlignRight);
    txtNumber->setMaxLength(3);
    txtNumber->raise();

    lvModified = place(new VariantList(client), "lvModified", twipsRect(3840, 360, 4455, 3015), tahoma());

    // The status bar in the controls' font, so the counter sentence fits. The result
    // count always shows whole; the counter sentence takes the rest, cut at its end
    // when it is longer.
    sbMain = place(new QStatusBar(client), "sbMain", twipsRect(0, 4200, 8535, 255), tahoma());
    sbMain->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        sbPanels[i] = new StatusPanel(sbMain);
        sbPanels[i]->setObjectName(QStringLiteral("panel%1").arg(i + 1));
    }
    sbPanels[1]->setKeepsWholeText(true);
    sbMain->addWidget(sbPanels[0], 1);
    sbMain->addPermanentWidget(sbPanels[1]);

    // Names for assistive technologies, from the captions beside the controls; the
    // option buttons and Generate carry their own.
    txtNormal->setAccessibleName(QStringLiteral("Normal Nick"));
    sldNum->setAccessibleName(QStringLiteral("# Weird Characters"));
    // The number beside the slider and the preview are read by what they show, so a
    // screen reader hears each change; what they are is their description.
    lblOptions[1]->setAccessibleDescription(QStringLiteral("# Weird Characters"));
    txtLeft->setAccessibleName(QStringLiteral("Left"));
    txtRight->setAccessibleName(QStringLiteral("Right"));
    cmdMove->setAccessibleName(QStringLiteral("Complete the pair"));
    txtNumber->setAccessibleName(QStringLiteral("Number of variants"));
    lvModified->setAccessibleName(QStringLiteral("Modified Nick"));
    lblPreview->setAccessibleDescription(QStringLiteral("Preview"));

    // Focus order; the status bar takes no focus, so the number box has it at first.
    QWidget *order[] = {txtNumber, txtNormal, lvModified, optOptions[0], optOptions[1],
                        txtRight, txtLeft, sldNum, cmdMove, cmdGenerate};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    txtNumber->setFocus();
}

void frmMain::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileSave = mnuFile->addAction(QStringLiteral("&Save List"));
    mnuFileSave->setObjectName(QStringLiteral("mnuFileSave"));
    mnuSep = mnuFile->addSeparator();
    mnuSep->setObjectName(QStringLiteral("mnuSep"));
    mnuQuit = mnuFile->addAction(QStringLiteral("&Quit"));
    mnuQuit->setObjectName(QStringLiteral("mnuQuit"));

    mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuCopy = mnuEdit->addAction(QStringLiteral("&Copy Selected"));
    mnuCopy->setObjectName(QStringLiteral("mnuCopy"));

    m_styleMenu = new StyleMenu(this, sbMain);
    menuBar()->addMenu(m_styleMenu->menu());
    m_targetMenu = new TargetMenu(this, sbMain);
    menuBar()->addMenu(m_targetMenu->menu());
    m_viewerMenu = new ViewerMenu(this, sbMain);
    menuBar()->addMenu(m_viewerMenu->menu());
    m_voiceMenu = new VoiceMenu(this, sbMain, [this] {
        const QList<QListWidgetItem *> selected = lvModified->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    });
    menuBar()->addMenu(m_voiceMenu->menu());

    mnuAbout = menuBar()->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
}

void frmMain::connectHandlers()
{
    connect(optGroup, &QButtonGroup::idClicked, this, [this](int id) { guarded([&] { optOptions_Click(id); }); });
    connect(txtNormal, &QLineEdit::textChanged, this, [this] { txtNormal_Change(); });
    connect(txtNormal, &QLineEdit::returnPressed, this, [this] {
        if (cmdGenerate->isEnabled())
            cmdGenerate->click();
    });
    txtNumber->installEventFilter(this);
    connect(txtNumber, &QLineEdit::textChanged, this, [this] { txtNumber_Change(); });
    connect(sldNum, &DMSlider::Change, this, [this](double v) { guarded([&] { sldNum_Change(v); }); });
    connect(cmdGenerate, &QPushButton::clicked, this, [this] { guarded([&] { cmdGenerate_Click(); }); });
    connect(cmdMove, &QPushButton::clicked, this, [this] { cmdMove_Click(); });
    cmdGenerate->installEventFilter(this);
    cmdMove->installEventFilter(this);
    connect(lvModified, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { lvModified_ItemClick(item); });
    // An item selected from the keyboard previews like a clicked one.
    connect(lvModified, &QListWidget::itemSelectionChanged, this, [this] { lvModified_ItemClick(nullptr); });
    connect(lvModified, &QListWidget::itemDoubleClicked, this, [this] { lvModified_DblClick(); });
    connect(mnuCopy, &QAction::triggered, this, [this] { mnuCopy_Click(); });
    connect(mnuFileSave, &QAction::triggered, this, [this] { mnuFileSave_Click(); });
    connect(mnuQuit, &QAction::triggered, this, [this] { mnuQuit_Click(); });
    connect(mnuAbout, &QAction::triggered, this, [this] { mnuAbout_Click(); });
}

// ---- Start-up -------------------------------------------------------------------------

void frmMain::Form_Load()
{
    // One trap for the whole sequence: a failing step ends it quietly and the window
    // opens in the state reached. The counters' step is the exception: a count that
    // cannot be used is no reason for a window without its caption, option and table.
    try {
        setStatusPanel(0, countersStepSentence());
        setWindowTitle(AppIdentity::title() + QStringLiteral(" v.") + AppIdentity::versionNumbers()
                       + QStringLiteral(" by ") + AppIdentity::companyName());
        GenerateCount = 10;
        optOptions_Click(0);
        optOptions[0]->setChecked(true);
        sldNum_Change(0);
        m_styleMenu->startupStep(); // LoadLetterTable, or the remembered style in its place
        m_targetMenu->startupStep();
        m_viewerMenu->startupStep();
        m_voiceMenu->startupStep();
    } catch (const RuntimeError &) {
    }
}

QString frmMain::countersStepSentence()
{
    try {
        return m_countersStep.get();
    } catch (const IoError &) {
        return QStringLiteral("This opening is not counted: the settings file cannot be used.");
    } catch (const RuntimeError &) {
        // The count is left as it is stored, not rewritten.
        return QStringLiteral("This opening is not counted: the stored count is not a number from 0 to 32766.");
    }
}

// ---- Option switching and input rules ---------------------------------------------

void frmMain::optOptions_Click(int Index)
{
    if (Index != 0 && Index != 1)
        return;
    const bool predefined = Index == 1;
    txtLeft->QWidget::setEnabled(predefined);
    txtRight->QWidget::setEnabled(predefined);
    cmdMove->setEnabled(predefined);
    sldNum->setEnabledProperty(!predefined);
}

void frmMain::txtNormal_Change()
{
    cmdGenerate->setEnabled(!txtNormal->text().isEmpty());
}

void frmMain::txtNumber_KeyPress(int &KeyAscii)
{
    if ((KeyAscii >= 48 && KeyAscii <= 57) || KeyAscii == 8)
        return;
    KeyAscii = 0;
    systemBeep();
}

void frmMain::txtNumber_Change()
{
    // While the box holds no number (emptied, or a pasted text) no variants are made.
    try {
        GenerateCount = readInt16(txtNumber->text());
    } catch (const RuntimeError &) {
        GenerateCount = 0;
    }
}

void frmMain::sldNum_Change(double)
{
    lblOptions[1]->setText(numberText(sldNum->Value()));
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtNumber && event->type() == QEvent::KeyPress) {
        int keyAscii = keyAsciiOf(static_cast<QKeyEvent *>(event));
        if (keyAscii < 0)
            return false; // navigation keys keep their role
        txtNumber_KeyPress(keyAscii);
        return keyAscii == 0;
    }
    if ((watched == cmdGenerate || watched == cmdMove) && event->type() == QEvent::KeyPress) {
        // Enter presses the push button that has the focus, as Space does; held down, it
        // presses once.
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            auto *button = static_cast<QPushButton *>(watched);
            if (!key->isAutoRepeat() && button->isEnabled())
                button->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Generate -------------------------------------------------------------------------

namespace {
// Why Generate made nothing: for the target when it is the target's rules (targetName),
// else for what the variants had to be.
QString cannotMakeMessage(const QString &targetName, bool heardOnly, bool shownOn, const QString &problem)
{
    if (!targetName.isEmpty())
        return QStringLiteral("Cannot make variants for %1: %2.").arg(targetName, problem);
    if (heardOnly && shownOn)
        return QStringLiteral("Cannot make variants that show whole and are heard as the nick: %1.").arg(problem);
    if (heardOnly)
        return QStringLiteral("Cannot make variants heard as the nick: %1.").arg(problem);
    return QStringLiteral("Cannot make variants that show whole: %1.").arg(problem);
}
} // namespace

void frmMain::cmdGenerate_Click()
{
    const quint64 batch = ++m_batch;
    lvModified->clear();
    const int last = GenerateCount - 1;
    // A style or target chosen during the batch applies from the next Generate.
    const LetterTable table = programLetterTable();
    const Target *target = m_targetMenu->current();
    // The systems chosen are copied here, so a choice made while the batch runs does not
    // pull them from under it.
    const std::optional<ShownOn> shownOn =
        m_viewerMenu->current() ? std::optional<ShownOn>(*m_viewerMenu->current()) : std::nullopt;
    std::vector<const VariantFilter *> filters;
    if (shownOn)
        filters.push_back(&*shownOn);
    const VariantMaker anyNick(table, target, filters); // keeps its own copy of the target
    const QString targetName = target ? target->name : QString();
    // Only variants heard as the nick: the voice's filter serves one nick and pair, so it
    // and its maker are made again when they change.
    const bool heardOnly = m_voiceMenu->heardAsNickOnly();
    std::optional<HeardAsNick> heard;
    std::optional<VariantMaker> heardMaker;
    auto maker = [&]() -> const VariantMaker & { return heardOnly ? *heardMaker : anyNick; };
    const bool constrained = heardOnly || anyNick.constrained();
    auto nicks = std::make_shared<QHash<QString, QString>>();
    const std::shared_ptr<const VariantNotes> notes = notesFor(table, nicks);
    // The list and the preview draw the style in the face that has all of it.
    lvModified->setFont(styleFont(tahoma(), table));
    lblPreview->setFont(styleFont(previewFont(), table));
    VariantList::Growth growth(lvModified);
    // The nick and the pair last found to fit.
    std::optional<std::pair<QString, std::optional<DecorationPair>>> checked;
    for (int pass = 0; pass <= last; ++pass) {
        // Each pass reads the controls afresh: the pump below lets the user change them.
        const QString nick = txtNormal->text();
        const DecorationRule rule = decorationRule();
        // Whether the nick can fit at all, asked again only when it or the pair changed.
        if (constrained && (!checked || checked->first != nick || checked->second != rule.ownPair())) {
            QString problem;
            if (heardOnly) {
                heardMaker.reset();
                // Asking the voice takes seconds for a long nick or a large style: the
                // window answers meanwhile, and a newer batch or the end stops it.
                const QString asking = QStringLiteral("Asking a screen reader's voice which look-alikes it hears "
                                                      "as the nick\u2026");
                sbMain->showMessage(asking);
                heard.emplace(Voice::program(), nick, table, rule.pair(), [this, batch] {
                    QCoreApplication::processEvents();
                    return !m_ended && batch == m_batch;
                });
                if (m_ended || batch != m_batch)
                    return;
                if (sbMain->currentMessage() == asking)
                    sbMain->clearMessage();
                problem = heard->nickProblem();
                if (problem.isEmpty()) {
                    std::vector<const VariantFilter *> withVoice = filters;
                    withVoice.push_back(&*heard);
                    heardMaker.emplace(table, target, withVoice);
                }
            }
            const bool voiceProblem = !problem.isEmpty();
            if (!voiceProblem)
                problem = maker().problem(nick, rule, programRandom());
            if (m_ended || batch != m_batch)
                return; // the voice's filter let a newer batch, or the end, come in
            if (!problem.isEmpty()) {
                lvModified->clear();
                sbMain->showMessage(cannotMakeMessage(voiceProblem || !target ? QString() : targetName,
                                                      heardOnly, shownOn.has_value(), problem),
                                    NoticeMs);
                break;
            }
            checked.emplace(nick, rule.ownPair());
        }
        const QString variant = maker().next(nick, rule, programRandom());
        nicks->insert(variant, nick);

        growth.beforePump();
        QCoreApplication::processEvents();
        growth.afterPump();
        if (m_ended || batch != m_batch)
            return; // the program ended, or a newer batch took the list over
        lvModified->addVariant(variant, notes);
    }

    // The counters count what was shown: with a target, nothing when the nick cannot fit.
    const int shown = constrained ? lvModified->count() : GenerateCount;
    if (!constrained || shown > 0) {
        try {
            setStatusPanel(0, UsageCounters::generateStep(qint16(shown)));
        } catch (const RuntimeError &) {
            // The store could not be written: the list just made stays all the same.
        }
    }
    setStatusPanel(1, QStringLiteral("Showing %1 result.").arg(lvModified->count()));
}

DecorationRule frmMain::decorationRule() const
{
    if (optOptions[1]->isChecked())
        return DecorationRule::ofPair({txtLeft->text(), txtRight->text()});
    const double v = sldNum->Value();
    return v != 0 ? DecorationRule::ofWidth(roundToInt16(v)) : DecorationRule::ofRandomWidth();
}

std::shared_ptr<const VariantNotes> frmMain::notesFor(const LetterTable &table,
                                                      std::shared_ptr<const QHash<QString, QString>> nicks)
{
    // Each note tells what a screen reader's voice makes of the variant against its nick,
    // how it reads back, with the table that made the list first, and which targets it
    // fits. The voice, the reader and the targets are loaded when the first note is asked
    // for, not while the list fills.
    auto notes = std::make_shared<VariantNotes>();
    auto reader = std::make_shared<std::optional<PlainReader>>();
    auto readBack = [table, reader](const QString &variant) {
        if (!*reader)
            reader->emplace(programPlainReader(&table));
        return (*reader)->read(variant);
    };
    notes->addSection([nicks, readBack](const QString &variant) {
        const QString nick = nicks->value(variant);
        return hearingNote(Voice::program(), variant, nick.isEmpty() ? readBack(variant) : nick);
    });
    notes->addSection(
        [readBack](const QString &variant) { return QStringLiteral("Reads as: ") + noteQuote(readBack(variant)); });
    QPointer<TargetMenu> targets = m_targetMenu;
    notes->addSection([targets](const QString &variant) {
        return targets ? targetsNote(variant, targets->targets().targets) : QString();
    });
    // And where it would show boxes; the viewer files are read with the first note.
    QPointer<ViewerMenu> viewers = m_viewerMenu;
    notes->addSection([viewers](const QString &variant) {
        return viewers ? viewersNote(variant, viewers->systems().systems) : QString();
    });
    return notes;
}

// ---- Decoration pair editor ------------------------------------------------------

void frmMain::cmdMove_Click()
{
    const DecorationPair pair = completeDecorationPair({txtLeft->text(), txtRight->text()});
    if (pair.left != txtLeft->text())
        txtLeft->setText(pair.left);
    if (pair.right != txtRight->text())
        txtRight->setText(pair.right);
}

// ---- List actions ---------------------------------------------------------------------

void frmMain::lvModified_ItemClick(QListWidgetItem *)
{
    const QList<QListWidgetItem *> selected = lvModified->selectedItems();
    if (!selected.isEmpty())
        lblPreview->setText(selected.first()->text());
}

void frmMain::lvModified_DblClick()
{
    lvModified_ItemClick(nullptr);
    mnuCopy_Click();
}

void frmMain::mnuCopy_Click()
{
    const QList<QListWidgetItem *> selected = lvModified->selectedItems();
    if (selected.isEmpty())
        return; // nothing selected: the clipboard keeps what it has
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(selected.first()->text());
}

void frmMain::mnuFileSave_Click()
{
    const QString path = askForPath(saveDialog());
    if (path.isEmpty())
        return;
    QStringList items;
    for (int i = 0; i < lvModified->count(); ++i)
        items.append(lvModified->item(i)->text());
    QString reason;
    bool oldContentAffected = false;
    if (!writeListFile(path, items, &reason, &oldContentAffected)) {
        const QString outcome = oldContentAffected
                                    ? QStringLiteral("The file was being overwritten in place, because its folder "
                                                     "cannot be written into: its old content may be lost.")
                                    : QStringLiteral("Any file that was there is unchanged.");
        QMessageBox::warning(this, AppIdentity::title(),
                             QStringLiteral("The list could not be saved to\n%1\n\n%2\n\n%3")
                                 .arg(QDir::toNativeSeparators(path), reason, outcome));
    }
}

QFileDialog *frmMain::saveDialog()
{
    // Made at the first Save List, not at start-up: a file dialog costs the first frame
    // more than the rest of the window. Kept, so it remembers its folder.
    if (!dlgMain) {
        dlgMain = makeFileDialog(this, QStringLiteral("Save List"), QStringLiteral("dlgMain"));
        dlgMain->setOption(QFileDialog::HideNameFilterDetails);
        dlgMain->setAcceptMode(QFileDialog::AcceptSave);
        dlgMain->setFileMode(QFileDialog::AnyFile);
        dlgMain->setNameFilters(fileDialogFilters(ListFilter));
        dlgMain->setDefaultSuffix(QStringLiteral("txt"));
    }
    return dlgMain;
}

void frmMain::mnuQuit_Click()
{
    endProgram();
}

void frmMain::mnuAbout_Click()
{
    frmAbout box(this);
    box.exec();
}

// ---- Window ---------------------------------------------------------------------------

void frmMain::endProgram()
{
    m_ended = true;
    m_voiceMenu->stop();
    hide();
    QCoreApplication::exit(0);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // The only window: closing it ends the program, also in the middle of a batch, and
    // the voice with it.
    m_ended = true;
    m_voiceMenu->stop();
    QMainWindow::closeEvent(event);
    QCoreApplication::exit(0);
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        if (const QScreen *screen = this->screen()) {
            // Centred; a window larger than the screen keeps its top left on it, so the
            // menus stay within reach.
            const QRect available = screen->availableGeometry();
            QRect frame = frameGeometry();
            frame.moveCenter(available.center());
            frame.moveTopLeft(QPoint(qMax(frame.left(), available.left()), qMax(frame.top(), available.top())));
            move(frame.topLeft() - frameGeometry().topLeft() + pos());
        }
    }
}

void frmMain::setStatusPanel(int panel, const QString &text)
{
    sbPanels[panel]->showText(text);
}

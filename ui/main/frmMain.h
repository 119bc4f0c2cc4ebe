#pragma once
// The main window: the nick box, the decoration settings, Generate and the list of
// modified nicks with its preview, menus and status bar.

#include <QMainWindow>

#include <array>
#include <future>
#include <memory>

class DecorationRule;
class DMSlider;
class LetterTable;
class QAction;
class QButtonGroup;
class QFileDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QRadioButton;
class QStatusBar;
class StatusPanel;
class StyleMenu;
class TargetMenu;
class VariantList;
class VariantNotes;

class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);

    // The number of variants one Generate makes.
    qint16 generateCount() const { return GenerateCount; }

    // The program's file filter for Save List.
    static const QString ListFilter;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    void buildMenus();
    void connectHandlers();
    void endProgram();
    void setStatusPanel(int panel, const QString &text);
    QFileDialog *saveDialog();
    // The decoration the controls ask for now.
    DecorationRule decorationRule() const;
    std::shared_ptr<const VariantNotes> notesFor(const LetterTable &table);

    void Form_Load();
    // The counters' start-up step; what the status bar says when it fails.
    QString countersStepSentence();
    void optOptions_Click(int Index);
    void txtNormal_Change();
    void txtNumber_KeyPress(int &KeyAscii);
    void txtNumber_Change();
    void sldNum_Change(double newValue);
    void cmdGenerate_Click();
    void cmdMove_Click();
    void lvModified_ItemClick(QListWidgetItem *Item);
    void lvModified_DblClick();
    void mnuCopy_Click();
    void mnuFileSave_Click();
    void mnuQuit_Click();
    void mnuAbout_Click();

    QLabel *lblNormal = nullptr;
    QLineEdit *txtNormal = nullptr;
    QLabel *Label1 = nullptr;
    std::array<QRadioButton *, 2> optOptions{};
    QButtonGroup *optGroup = nullptr;
    std::array<QLabel *, 4> lblOptions{};
    DMSlider *sldNum = nullptr;
    QLineEdit *txtLeft = nullptr;
    QLineEdit *txtRight = nullptr;
    QPushButton *cmdMove = nullptr;
    QPushButton *cmdGenerate = nullptr;
    QLineEdit *txtNumber = nullptr;
    QLabel *Label2 = nullptr;
    VariantList *lvModified = nullptr;
    QLabel *lblPreview = nullptr;
    QStatusBar *sbMain = nullptr;
    std::array<StatusPanel *, 2> sbPanels{};
    QFileDialog *dlgMain = nullptr;

    QMenu *mnuFile = nullptr;
    QAction *mnuFileSave = nullptr;
    QAction *mnuSep = nullptr;
    QAction *mnuQuit = nullptr;
    QMenu *mnuEdit = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuAbout = nullptr;
    StyleMenu *m_styleMenu = nullptr;
    TargetMenu *m_targetMenu = nullptr;

    qint16 GenerateCount = 0;

    // The counters' start-up step, read and written on another thread while the
    // controls are built (the store waits for the disk); its sentence opens Form_Load.
    std::future<QString> m_countersStep;

    // Generate lets other events run between variants: a newer batch, or the end of
    // the program, makes a running batch stop where it is.
    quint64 m_batch = 0;
    bool m_ended = false;
    bool m_centred = false;
};

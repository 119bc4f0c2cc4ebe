#include "VoiceMenu.h"

#include "MenuText.h"

#include <Engine.h>
#include <Platform.h>

#include <QAction>
#include <QMenu>
#include <QStatusBar>

namespace {
// Section Voice of the settings store: HeardAsNick is "True" when only variants heard as
// the nick are made; missing means no.
const QString Section = QStringLiteral("Voice");
const QString HeardKey = QStringLiteral("HeardAsNick");
} // namespace

VoiceMenu::VoiceMenu(QWidget *window, QStatusBar *statusBar, std::function<QString()> selected)
    : QObject(window), m_statusBar(statusBar), m_selected(std::move(selected))
{
    mnuVoice = new QMenu(QStringLiteral("V&oice"), window);
    mnuVoice->setObjectName(QStringLiteral("mnuVoice"));
    mnuVoiceListen = mnuVoice->addAction(QStringLiteral("&Listen"));
    mnuVoiceListen->setObjectName(QStringLiteral("mnuVoiceListen"));
    // A key that types nothing: the text boxes take every Ctrl+letter as a character.
    mnuVoiceListen->setShortcut(QKeySequence(Qt::Key_F9));
    mnuVoiceListen->setShortcutContext(Qt::WindowShortcut);
    mnuVoice->addSeparator()->setObjectName(QStringLiteral("mnuVoiceSep"));
    mnuVoiceHeardOnly = mnuVoice->addAction(QStringLiteral("&Heard as the Nick Only"));
    mnuVoiceHeardOnly->setObjectName(QStringLiteral("mnuVoiceHeardOnly"));
    mnuVoiceHeardOnly->setCheckable(true);
    connect(mnuVoiceListen, &QAction::triggered, this, [this] { mnuVoiceListen_Click(); });
    connect(mnuVoiceHeardOnly, &QAction::triggered, this, [this](bool checked) { mnuVoiceHeardOnly_Click(checked); });
}

VoiceMenu::~VoiceMenu()
{
    stop();
}

void VoiceMenu::startupStep()
{
    const QString stored = SettingsStore::get(AppIdentity::title(), Section, HeardKey, flagText(false));
    try {
        mnuVoiceHeardOnly->setChecked(readFlag(stored));
    } catch (const TypeMismatchError &) {
        // A value edited by hand that says neither: no, as when it is missing.
    }
}

bool VoiceMenu::heardAsNickOnly() const
{
    return mnuVoiceHeardOnly->isChecked();
}

void VoiceMenu::stop()
{
    m_stop = true;
    if (m_player.joinable())
        m_player.join();
}

void VoiceMenu::mnuVoiceListen_Click()
{
    const QString variant = m_selected();
    if (variant.isEmpty()) {
        m_statusBar->showMessage(QStringLiteral("Select a variant to listen to it."), NoticeMs);
        return;
    }
    stop(); // a variant still being said gives way to the one asked for now
    Voice &voice = Voice::program();
    std::optional<Speech> speech = voice.speech(variant);
    if (!speech) {
        m_statusBar->showMessage(QStringLiteral("Cannot speak: a screen reader's voice is not available: %1.")
                                     .arg(voice.problem()),
                                 NoticeMs);
        return;
    }
    m_stop = false;
    m_player = std::thread([this, speech = std::move(*speech)] {
        const QString problem = playSound(speech.samples.constData(), speech.samples.size(), speech.sampleRate, &m_stop);
        if (problem.isEmpty())
            return;
        // The menu waits for this thread before it goes, so it is there to say it.
        QMetaObject::invokeMethod(
            this, [this, problem] { m_statusBar->showMessage(QStringLiteral("Cannot speak: %1.").arg(problem), NoticeMs); },
            Qt::QueuedConnection);
    });
}

void VoiceMenu::mnuVoiceHeardOnly_Click(bool checked)
{
    try {
        SettingsStore::save(AppIdentity::title(), Section, HeardKey, flagText(checked));
    } catch (const RuntimeError &) {
        m_statusBar->showMessage(QStringLiteral("The choice of Heard as the Nick Only could not be remembered: "
                                                "the settings file cannot be written."),
                                 NoticeMs);
    }
}

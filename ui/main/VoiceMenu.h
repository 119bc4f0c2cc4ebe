#pragma once
// The Voice menu: Listen says the selected variant aloud with a screen reader's voice,
// and Heard as the Nick Only makes Generate keep to variants that voice hears as the
// nick (remembered per user in section Voice of the settings store). The voice is
// loaded when one of them first needs it, never at start-up.

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

class QAction;
class QMenu;
class QStatusBar;
class QWidget;

class VoiceMenu : public QObject
{
    Q_OBJECT

public:
    // selected gives the variant to listen to; empty when none is selected.
    VoiceMenu(QWidget *window, QStatusBar *statusBar, std::function<QString()> selected);
    // Stops the sound, so nothing plays on after the program.
    ~VoiceMenu() override;

    QMenu *menu() const { return mnuVoice; }

    // Reads the remembered choice. Throws when the settings store fails, like the other
    // start-up steps.
    void startupStep();

    bool heardAsNickOnly() const;

    // Ends the sound playing, if any, and waits for it.
    void stop();

private:
    void mnuVoiceListen_Click();
    void mnuVoiceHeardOnly_Click(bool checked);

    QStatusBar *m_statusBar;
    std::function<QString()> m_selected;
    QMenu *mnuVoice = nullptr;
    QAction *mnuVoiceListen = nullptr;
    QAction *mnuVoiceHeardOnly = nullptr;
    std::thread m_player;
    std::atomic_bool m_stop{false};
};

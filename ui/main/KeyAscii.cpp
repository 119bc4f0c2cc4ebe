#include "KeyAscii.h"

#include <QKeyEvent>

int keyAsciiOf(const QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    switch (key) {
    // Ctrl+Backspace types DEL (127), which the number box's filter stops like any
    // other character that is not a digit.
    case Qt::Key_Backspace: return modifiers & Qt::ControlModifier ? 127 : 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return -1;
    default: break;
    }
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return key - Qt::Key_A + 1;
        return -1; // other Ctrl chords type nothing
    }
    const QString text = event->text();
    if (text.isEmpty())
        return -1;
    return int(text.at(0).unicode());
}

#pragma once
// What the window's menus share: a name shown as a menu caption, and how long a notice
// they give stays in the status bar.

#include <QString>

// How long a notice stays in the status bar before the counters show again.
constexpr int NoticeMs = 20000;

// A menu caption shows an ampersand as itself.
inline QString menuCaption(const QString &text)
{
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}

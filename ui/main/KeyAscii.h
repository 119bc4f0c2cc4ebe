#pragma once
// The character code a key press types, as a KeyPress handler sees it: printable
// characters, Backspace (8), Ctrl+Backspace (127), Enter (13), Escape (27) and
// Ctrl+letter (1 to 26).
// Navigation and editing keys that type nothing (arrows, Home, End, Delete, Tab) give -1.

class QKeyEvent;

int keyAsciiOf(const QKeyEvent *event);

#pragma once
// The system colours that a colour value with its high bit set selects by index. They
// are the desktop's colours as such: the same for a disabled control and in an
// inactive window, so they come from the application palette's active group.

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

inline QColor systemColour(int index)
{
    const QPalette system = QGuiApplication::palette();
    auto colour = [&](QPalette::ColorRole role) { return system.color(QPalette::Active, role); };
    switch (index) {
    case 5: return colour(QPalette::Base);             // window
    case 6: return colour(QPalette::WindowText);       // window frame
    case 8: return colour(QPalette::Text);             // window text
    case 13: return colour(QPalette::Highlight);       // highlight
    case 14: return colour(QPalette::HighlightedText); // highlight text
    case 16: return colour(QPalette::Dark);            // button shadow
    case 18: return colour(QPalette::ButtonText);      // button text
    case 20: return colour(QPalette::Light);           // button highlight
    default: return colour(QPalette::Button);          // button face (15) and the rest
    }
}

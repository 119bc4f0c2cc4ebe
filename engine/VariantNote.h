#pragma once
// What a variant's note tells the user: its length, warnings about characters that
// many places hide or reject, and then whatever sections the list that shows it adds
// (how it reads back, which targets it fits ...). A note is made when it is first
// asked for, never while the variants are made: a user reads a handful of them.

#include <QString>

#include <functional>
#include <vector>

// The note's first lines: the length in characters, and the warnings.
QString variantNote(const QString &variant);

// A variant's text (or its reading) inside a line of a note: isolated, so a character
// that turns the direction of text (U+202E) turns nothing beyond it, and cut short with
// an ellipsis when long: the list and the clipboard keep it whole.
QString noteQuote(const QString &text);

class VariantNotes
{
public:
    // Lines that follow the first ones; an empty text adds nothing. A section may keep
    // what it needs (a reader, the targets) and make it when first called.
    using Section = std::function<QString(const QString &variant)>;
    void addSection(Section section);

    // The note. No line is wider than a note is: a longer one is wrapped at its
    // spaces, and a word that alone is too wide is cut short.
    QString note(const QString &variant) const;

private:
    std::vector<Section> m_sections;
};

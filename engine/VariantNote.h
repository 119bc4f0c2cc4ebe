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

class VariantNotes
{
public:
    // Lines that follow the first ones; an empty text adds nothing. A section may keep
    // what it needs (a reader, the targets) and make it when first called.
    using Section = std::function<QString(const QString &variant)>;
    void addSection(Section section);

    QString note(const QString &variant) const;

private:
    std::vector<Section> m_sections;
};
